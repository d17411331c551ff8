/*
 * Handles cards in two separate ways: the active list of each team, and the permanent unlocks.
 * UseCards stores a team's list and announces it, IsCardActive searches it by type, and the
 * round-cleared and match-left events end both lists through DeactivateCards once Initialize has
 * registered it. Unlocking works from the progress record instead: the number of unlocks made
 * selects both the price and the next card in the authored order.
 */
#include "GameAssets/Scripts/Cards/CardsManager.h"

#include <algorithm>
#include <string>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Cards/CardsData.h"
#include "GameAssets/Scripts/Cards/CardsParameters.h"
#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GameController.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Maps/MapConfig.h"
#include "GameAssets/Scripts/Matchmaking/RandomOrder.h"
#include "GameAssets/Scripts/Saves/SavesManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace Morvent::Cards {

using Matchmaking::EMatchMemberTeam;

namespace {

// Compares addresses, not ids, which works because every list points at the bank's own items.
bool Contains(const CardsManager::Cards& cards, const CardConfig* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// The cards the map launched last leaves out; none before the first launch.
CardsManager::Cards CurrentMapExcludedCards() {
    const GameController* controller = GameController::Instance();
    const Maps::MapConfig* map = controller != nullptr ? controller->CurrentMap() : nullptr;
    return map != nullptr ? map->ExcludedCards() : CardsManager::Cards{};
}

}  // namespace

CardsManager::~CardsManager() {
    // Listeners exist only after Initialize; removing the same two keeps the bus from calling a
    // destroyed manager.
    if (!initialized) return;
    EventBus::RoundCleared.RemoveListener(this, &CardsManager::DeactivateCards);
    EventBus::MatchLeaved.RemoveListener(this, &CardsManager::DeactivateCards);
}

void CardsManager::Initialize() {
    Engine::Log::Info("Start-up: initialising CardsManager.");
    // A second call must not register the listeners again.
    if (initialized) return;
    initialized = true;
    // Missing assets are only reported: the listeners are still added, and the offer and unlock
    // methods return empty results.
    if (Parameters() == nullptr) {
        Engine::Log::Error("Cards: no configuration at " + CardsParameters::ResourcePath() +
                           "; add it to the assets. No card is offered or unlocked until then.");
    }
    if (Bank() == nullptr) {
        Engine::Log::Error("Cards: no card bank at " + CardsBank::ResourcePath() +
                           "; add it to the assets. No card is offered or unlocked until then.");
    }
    EventBus::RoundCleared.AddListener(this, &CardsManager::DeactivateCards);
    EventBus::MatchLeaved.AddListener(this, &CardsManager::DeactivateCards);
}

const CardsParameters* CardsManager::Parameters() {
    return CardsParameters::Instance();
}

const CardsBank* CardsManager::Bank() {
    return CardsBank::Instance();
}

CardsData& CardsManager::Data() {
    return Global::SavesManager().CardsData();
}

// Locked cards are not filtered out here; they stay out only when the caller lists them in
// excludedCards.
CardsManager::Cards CardsManager::GetRandomCards(const Cards& excludedCards) const {
    const CardsBank* bank = Bank();
    const CardsParameters* parameters = Parameters();
    if (bank == nullptr || parameters == nullptr) return {};
    const Cards mapExcluded = CurrentMapExcludedCards();
    Cards candidates;
    for (const CardConfig& card : bank->Items()) {
        if (!card.IsEnabled() || Contains(excludedCards, &card) || Contains(mapExcluded, &card)) continue;
        candidates.push_back(&card);
    }
    Cards offer = Matchmaking::OrderByRandomKey(std::move(candidates));
    // Cutting after the random ordering makes the kept cards a random choice: of 10 candidates
    // with a maximum of 3, three remain, while 2 candidates are both offered. A negative maximum
    // becomes 0, as the cast would otherwise turn it into a huge size.
    const auto size = static_cast<std::size_t>(std::max(parameters->MaxCards(), 0));
    if (offer.size() > size) offer.resize(size);
    return offer;
}

// Replaces the team's list rather than adding to it. The list is stored before any event, so a
// listener that calls IsCardActive already finds the new cards.
void CardsManager::UseCards(EMatchMemberTeam team, const Cards& cards) {
    if (team == EMatchMemberTeam::Team1) {
        team1Cards = cards;
        EventBus::Team1CardsActivated.Invoke();
    } else {
        team2Cards = cards;
    }
    for (const CardConfig* card : cards) EventBus::CardActivated.Invoke(team, card);
}

// The first card of the type wins when several are active. The output is written in both outcomes,
// so a failed search leaves nullptr and not the caller's old pointer.
bool CardsManager::IsCardActive(EMatchMemberTeam team, ECardType type, const CardConfig*& card) const {
    const Cards& active = team == EMatchMemberTeam::Team1 ? team1Cards : team2Cards;
    for (const CardConfig* candidate : active) {
        if (candidate != nullptr && candidate->Type() == type) {
            card = candidate;
            return true;
        }
    }
    card = nullptr;
    return false;
}

bool CardsManager::IsCardActive(EMatchMemberTeam team, ECardType type) const {
    const CardConfig* card = nullptr;
    return IsCardActive(team, type, card);
}

void CardsManager::DeactivateCards() {
    // Copies: a listener may start new cards while the old ones are being announced as ended.
    const Cards ended1 = team1Cards;
    const Cards ended2 = team2Cards;
    for (const CardConfig* card : ended1) EventBus::CardDeactivated.Invoke(EMatchMemberTeam::Team1, card);
    for (const CardConfig* card : ended2) EventBus::CardDeactivated.Invoke(EMatchMemberTeam::Team2, card);
    team1Cards = Cards{};
    team2Cards = Cards{};
}

bool CardsManager::IsCardUnlocked(int id) const {
    if (const CardsParameters* parameters = Parameters()) {
        // Initial cards are looked up in the configuration because the record never stores them.
        for (const CardID& initial : parameters->InitialCardIds()) {
            if (initial.ID() == id) return true;
        }
    }
    return Data().IsCardUnlocked(id);
}

// Keeps bank order. A missing bank gives an empty list, which the unlock methods treat as nothing
// left to unlock.
CardsManager::Cards CardsManager::GetLockedCards() const {
    const CardsBank* bank = Bank();
    if (bank == nullptr) return {};
    Cards locked;
    for (const CardConfig& card : bank->Items()) {
        if (card.IsEnabled() && !IsCardUnlocked(card.ID())) locked.push_back(&card);
    }
    return locked;
}

// The price depends on how many unlocks were made, not on the card. With prices 10, 20, 30 the
// first unlock costs 10, the third 30, and a fourth again 30. On false the price is 0.
bool CardsManager::TryGetUnlockPrice(int& price) const {
    price = 0;
    const CardsParameters* parameters = Parameters();
    if (parameters == nullptr || GetLockedCards().empty()) return false;
    const std::vector<std::int32_t>& prices = parameters->UnlockPrices();
    if (prices.empty()) {
        // This flag is shared with the short-list message below, so once either is logged,
        // repeated price queries stay quiet.
        if (!reportedShortPrices) {
            reportedShortPrices = true;
            Engine::Log::Error("Cards: " + CardsParameters::ResourcePath() +
                               " has no unlockPrices; cards cannot be unlocked until prices are authored.");
        }
        return false;
    }
    // A negative count in the record is read as 0, which keeps the index valid.
    const int made = std::max(Data().UnlockedCardsAmount(), 0);
    if (static_cast<std::size_t>(made) >= prices.size()) {
        if (!reportedShortPrices) {
            reportedShortPrices = true;
            Engine::Log::Error("Cards: " + CardsParameters::ResourcePath() + " has " +
                               std::to_string(prices.size()) +
                               " unlockPrices, fewer than the unlocks "
                               "that can happen; later unlocks cost the last price.");
        }
        price = prices.back();
        return true;
    }
    price = prices[static_cast<std::size_t>(made)];
    return true;
}

bool CardsManager::CanUnlockCard() const {
    int price = 0;
    // A balance equal to the price is enough; the price is set before the comparison because &&
    // evaluates its left side first.
    return TryGetUnlockPrice(price) &&
           Economy::CurrencyTypeExtensions::GetAmount(Economy::ECurrencyType::Hard) >= price;
}

// Needs a non-empty `locked` and loaded parameters; UnlockNextCard ensures both beforehand. An
// index past the end of the order goes to the random choice without an error, whereas an entry
// that is not a locked card is logged first.
const CardConfig* CardsManager::NextUnlockCard(int index, const Cards& locked) {
    const std::vector<CardID>& order = Parameters()->UnlockOrderIds();
    if (index >= 0 && static_cast<std::size_t>(index) < order.size()) {
        const CardID& ordered = order[static_cast<std::size_t>(index)];
        const CardConfig* card = ordered.Item();
        if (card != nullptr && Contains(locked, card)) return card;
        Engine::Log::Error("Cards: unlockOrder entry " + std::to_string(index) + " (card " +
                           std::to_string(ordered.ID()) + ") is not a locked card of " +
                           CardsBank::ResourcePath() + "; a random locked card is unlocked instead.");
    }
    // Relies on the integer Range leaving out its upper bound, since locked.size() is one past the
    // last index.
    return locked[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(locked.size())))];
}

// Does not compare the balance with the price; CanUnlockCard answers that. Returns nullptr, with
// nothing changed, when no card is locked or no price is available.
const CardConfig* CardsManager::UnlockNextCard() {
    const Cards locked = GetLockedCards();
    int price = 0;
    if (locked.empty() || !TryGetUnlockPrice(price)) return nullptr;
    // Both the price and this index use the count before UnlockCard raises it, so the first unlock
    // takes entry 0 and the first price.
    const CardConfig* card = NextUnlockCard(Data().UnlockedCardsAmount(), locked);
    // Recorded before the spending, because the currency change makes the card alert re-evaluate,
    // and it must then see this card as unlocked and the next price.
    Data().UnlockCard(card->ID());
    Economy::CurrencyTypeExtensions::Spend(Economy::ECurrencyType::Hard, price);
    EventBus::CardUnlocked.Invoke();
    return card;
}

}  // namespace Morvent::Cards
