#pragma once
// The progress record's `cardsData`: the cards unlocked beyond the initial ones. Its operations arrive
// with the card service; each change is followed by a save of the whole progress record.

#include <cstdint>
#include <vector>

namespace Morvent::Cards {

struct CardsData {
    // Saved (in this order).
    std::vector<std::int32_t> unlockedCards;  // card ids in unlock order; initial cards are never stored
    std::int32_t unlockedCardsAmount = 0;     // unlocks made

    template <class V>
    void Fields(V& v) {
        v("unlockedCards", unlockedCards);
        v("unlockedCardsAmount", unlockedCardsAmount);
    }
};

}  // namespace Morvent::Cards
