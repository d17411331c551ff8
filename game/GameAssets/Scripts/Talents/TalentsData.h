#pragma once
// The progress record's `talentsData`: the ids of the talent nodes bought, in purchase order. Every
// purchase writes the whole progress record.

#include <cstdint>
#include <vector>

namespace Morvent::Talents {

struct TalentsData {
    const std::vector<std::int32_t>& PurchasedTalents() const { return purchasedTalents; }
    // Appends the id and saves.
    void PurchaseTalent(int talentID);
    bool IsTalentPurchased(int talentID) const;

    template <class V>
    void Fields(V& v) {
        v("purchasedTalents", purchasedTalents);
    }

    // Saved. Public as a plain record field; the game changes it only through PurchaseTalent.
    std::vector<std::int32_t> purchasedTalents;  // empty in a new record
};

}  // namespace Morvent::Talents
