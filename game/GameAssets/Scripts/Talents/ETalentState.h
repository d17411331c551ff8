#pragma once
// The state of a talent node.

#include <cstdint>

namespace Morvent::Talents {

enum class ETalentState : std::int32_t {
    Inactive = 0,   // not yet unlocked
    Ready = 1,      // unlocked, not bought
    Purchased = 2,  // bought; never returns to another state
};

}  // namespace Morvent::Talents
