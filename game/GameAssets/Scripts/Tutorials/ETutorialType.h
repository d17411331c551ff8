#pragma once
// The four guided tutorials, in priority order; stored as their integer values.

#include <cstdint>

namespace Morvent::Tutorials {

enum class ETutorialType : std::int32_t {
    StartMatch = 0,
    UnlockCard = 1,
    PurchaseTalent = 2,
    PurchaseWeapon = 3,
};

}  // namespace Morvent::Tutorials
