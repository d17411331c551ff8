#pragma once
// The cards configuration, "Parameters/CardsParameters": the size of an offer, the fragment economy of a
// match, which cards are unlocked from the start, the order and prices of the unlocks, and the fixed offer
// of the very first round.
//
// Limits the content keeps (checked by the content tests): maxCards >= 1; unlockPrices holds a price for
// every enabled card outside initialCards; unlockOrder repeats no card and holds no initial or disabled
// card; firstTryCards holds at most maxCards cards.

#include <cstdint>
#include <vector>

#include "GameAssets/Scripts/Cards/CardsBank.h"
#include "GameAssets/Scripts/Common/ParametersAsset.h"

namespace Morvent::Cards {

class CardsParameters : public ParametersAsset<CardsParameters> {
public:
    int MaxCards() const { return maxCards; }
    int FakeCards() const { return fakeCards; }
    float InitialFragmets() const { return initialFragmets; }
    float FragmentsPerKill() const { return fragmentsPerKill; }
    float FragmentsPerDamage() const { return fragmentsPerDamage; }
    // The bank's cards of each list, in authored order (ids the bank lacks are left out, logged).
    std::vector<const CardConfig*> InitialCards() const;
    std::vector<const CardConfig*> UnlockOrder() const;
    std::vector<const CardConfig*> FirstTryCards() const;
    const std::vector<std::int32_t>& UnlockPrices() const { return unlockPrices; }

    // The lists as authored, by id.
    const std::vector<CardID>& InitialCardIds() const { return initialCards; }
    const std::vector<CardID>& UnlockOrderIds() const { return unlockOrder; }
    const std::vector<CardID>& FirstTryCardIds() const { return firstTryCards; }

    template <class V>
    void Fields(V& v) {
        v("maxCards", maxCards);
        v("fakeCards", fakeCards);
        v("initialFragmets", initialFragmets);
        v("fragmentsPerKill", fragmentsPerKill);
        v("fragmentsPerDamage", fragmentsPerDamage);
        v("initialCards", initialCards);
        v("unlockOrder", unlockOrder);
        v("firstTryCards", firstTryCards);
        v("unlockPrices", unlockPrices);
    }

private:
    // Authored.
    std::int32_t maxCards = 0;          // cards per offer, and result places per side
    std::int32_t fakeCards = 0;         // locked placeholder tiles after the real cards in the collection
    float initialFragmets = 0.0f;       // fragments every participant starts a match with
    float fragmentsPerKill = 0.0f;      // fragments for a kill
    float fragmentsPerDamage = 0.0f;    // fragments per point of damage dealt
    std::vector<CardID> initialCards;   // unlocked from the start; never stored in the progress record
    std::vector<CardID> unlockOrder;    // what the first unlocks yield, in order
    std::vector<CardID> firstTryCards;  // the offer of the first round of the first match
    std::vector<std::int32_t> unlockPrices;  // Hard currency price of unlock k (k from 0)
};

}  // namespace Morvent::Cards
