#pragma once
// The card service (Global::CardsManager): offers, each side's active cards of the current round, the
// effect query, and the unlocks bought with Hard currency. A plain service created on first use and
// initialised once at start-up; it reads CardsParameters, the card bank and the progress record's
// cardsData on every call.
//
// Round cards. UseCards makes an array a side's active cards (team 1 first, when the player's card choice
// ends; team 2 right after) and raises CardActivated per card; both sides' cards end together on
// RoundCleared and on MatchLeaved, raising CardDeactivated per card. Effects applied per hit, shot, reward
// or frame ask IsCardActive at that moment; effects that start once listen to the two events.
//
// Unlocks. A card is unlocked when it is an initial card or a saved unlock. Unlock k (k = unlocks made so
// far) costs unlockPrices[k] and yields unlockOrder[k] while the order lasts, then a random locked card.
// Content faults have defined fallbacks, each logged: a price list shorter than the unlocks repeats its
// last price; an ordered card that is already unlocked, disabled or absent is replaced by a random locked
// card; with nothing left to unlock, UnlockNextCard does nothing and gives nullptr.
//
// Main thread only.

#include <vector>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Common/Singleton.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"

namespace Morvent::Cards {

class CardsBank;
class CardsParameters;
struct CardsData;

class CardsManager : public Singleton<CardsManager> {
public:
    using Cards = std::vector<const CardConfig*>;

    ~CardsManager();

    // Subscribes DeactivateCards to RoundCleared and MatchLeaved for the life of the service, and logs
    // a missing configuration or bank. Called once at start-up; a second call changes nothing.
    void Initialize();

    // An offer: the enabled bank cards, in bank order, that are neither in `excludedCards` nor excluded by
    // the current map, shuffled (one random key per card), the first maxCards of them. Fewer when fewer
    // qualify. Without a current map only `excludedCards` is left out.
    Cards GetRandomCards(const Cards& excludedCards = {}) const;

    // Makes `cards` the side's active cards: team 2 stores them; team 1 stores them and raises
    // Team1CardsActivated. Then CardActivated(team, card) for each card in order.
    void UseCards(Matchmaking::EMatchMemberTeam team, const Cards& cards);
    // Whether the side's active cards hold a card of `type`; `card` is the first such card in array order,
    // else nullptr. Team1 reads team 1's cards, any other value team 2's.
    bool IsCardActive(Matchmaking::EMatchMemberTeam team, ECardType type, const CardConfig*& card) const;
    bool IsCardActive(Matchmaking::EMatchMemberTeam team, ECardType type) const;
    // CardDeactivated(Team1, card) for every team-1 card in order, then the same for team 2, then both
    // lists are emptied. Raises nothing when nothing is active.
    void DeactivateCards();

    const Cards& Team1Cards() const { return team1Cards; }
    const Cards& Team2Cards() const { return team2Cards; }

    // Enabled bank cards that are not unlocked, in bank order.
    Cards GetLockedCards() const;
    bool IsCardUnlocked(int id) const;
    // The price of the next unlock (Hard currency); false with price 0 when every enabled card is
    // unlocked or no price is authored.
    bool TryGetUnlockPrice(int& price) const;
    // A card is left to unlock and the Hard balance covers its price.
    bool CanUnlockCard() const;
    // Records the next unlock (saved), spends its price, raises CardUnlocked and returns the card. The
    // caller offers it only while CanUnlockCard holds. Nothing left to unlock: nullptr, nothing changes.
    const CardConfig* UnlockNextCard();

private:
    friend class Singleton<CardsManager>;
    CardsManager() = default;

    static const CardsParameters* Parameters();
    static const CardsBank* Bank();
    static CardsData& Data();
    // The card unlock number `index` yields, given the cards still locked.
    static const CardConfig* NextUnlockCard(int index, const Cards& locked);

    // Runtime.
    bool initialized = false;
    Cards team1Cards;                          // team 1's active cards of the round; empty between rounds
    Cards team2Cards;                          // team 2's
    mutable bool reportedShortPrices = false;  // the short price list is logged once
};

}  // namespace Morvent::Cards
