#pragma once
// One node of the talent tree, written inline in TalentsParameters. Node 1 is the root and always
// unlocked; any other node is unlocked once any one of its unlockers is bought.

#include <cstdint>
#include <vector>

#include "GameAssets/Scripts/Talents/ETalentType.h"

namespace Morvent::Talents {

struct TalentNode {
    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Talent", Talent);
        v("Unlockers", Unlockers);
    }

    // Authored.
    std::int32_t ID = 0;
    ETalentType Talent = ETalentType::Health;
    std::vector<std::int32_t> Unlockers;  // ids of the nodes that unlock this one
};

}  // namespace Morvent::Talents
