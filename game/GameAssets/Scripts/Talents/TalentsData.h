#pragma once
// The progress record's `talentsData`: the talent nodes bought so far. Its operations arrive with the
// talents feature; each purchase is followed by a save of the whole progress record.

#include <cstdint>
#include <vector>

namespace Morvent::Talents {

struct TalentsData {
    // Saved (in this order).
    std::vector<std::int32_t> purchasedTalents;  // node ids in purchase order; empty in a new record

    template <class V>
    void Fields(V& v) {
        v("purchasedTalents", purchasedTalents);
    }
};

}  // namespace Morvent::Talents
