/*
 * Registers the cards configuration as a JSON asset and resolves its id lists into bank cards,
 * building a new vector on each call. The text passed to ResolveCards identifies the list in its
 * error message.
 */
#include "GameAssets/Scripts/Cards/CardsParameters.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Cards::CardsParameters)

namespace Morvent::Cards {

std::vector<const CardConfig*> CardsParameters::InitialCards() const {
    return ResolveCards(initialCards, "CardsParameters.initialCards");
}

std::vector<const CardConfig*> CardsParameters::UnlockOrder() const {
    return ResolveCards(unlockOrder, "CardsParameters.unlockOrder");
}

std::vector<const CardConfig*> CardsParameters::FirstTryCards() const {
    return ResolveCards(firstTryCards, "CardsParameters.firstTryCards");
}

}  // namespace Morvent::Cards
