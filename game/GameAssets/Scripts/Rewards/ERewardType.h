#pragma once
// The kinds of reward of the general reward model. Stored as the integer value.

#include <cstdint>

namespace Morvent::Rewards {

enum class ERewardType : std::int32_t {
    Currency = 0,              // an amount of one currency
    BattlePassExperience = 1,  // declared; receiving it does nothing
    Crown = 2,                 // rank points
};

}  // namespace Morvent::Rewards
