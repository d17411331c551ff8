/*
 * Turns authored id lists into pointers to the bank's own items. An unknown id shortens the result
 * instead of leaving a null entry, so positions in the result may differ from those in the id
 * list.
 */
#include "GameAssets/Scripts/Cards/CardsBank.h"

#include <set>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Cards::CardsBank)

namespace Morvent::Cards {

std::vector<const CardConfig*> ResolveCards(const std::vector<CardID>& ids, std::string_view owner) {
    static std::set<std::pair<std::string, int>> reported;
    std::vector<const CardConfig*> cards;
    cards.reserve(ids.size());
    for (const CardID& id : ids) {
        if (const CardConfig* card = id.Item()) {
            cards.push_back(card);
            continue;
        }
        // The insertion succeeds only for a new pair: the same owner naming card 12 again stays
        // silent, while another owner naming it is logged.
        if (reported.emplace(std::string(owner), id.ID()).second) {
            Engine::Log::Error(std::string(owner) + " names card " + std::to_string(id.ID()) + ", which " +
                               CardsBank::ResourcePath() + " does not hold; it is left out.");
        }
    }
    return cards;
}

}  // namespace Morvent::Cards
