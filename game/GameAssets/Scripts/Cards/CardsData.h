#pragma once
// The progress record's `cardsData`: the cards unlocked beyond the initial ones. Stored as
// {"unlockedCards": [ids...], "unlockedCardsAmount": n}. UnlockCard changes the record and then saves
// the whole progress record.

#include <cstdint>
#include <vector>

namespace Morvent::Cards {

struct CardsData {
    int UnlockedCardsAmount() const { return unlockedCardsAmount; }
    // Whether `id` is among the saved unlocks (initial cards are never stored; see CardsManager).
    bool IsCardUnlocked(int id) const;
    // Appends the id, counts the unlock, then saves the progress record.
    void UnlockCard(int id);

    template <class V>
    void Fields(V& v) {
        v("unlockedCards", unlockedCards);
        v("unlockedCardsAmount", unlockedCardsAmount);
    }

    // Saved (in this order). Public as plain record fields; the game changes them only through UnlockCard.
    std::vector<std::int32_t> unlockedCards;  // card ids in unlock order; empty in a new record
    std::int32_t unlockedCardsAmount = 0;     // unlocks made, 0 in a new record
};

}  // namespace Morvent::Cards
