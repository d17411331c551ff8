#pragma once
// Paying and merging rewards.
//
//   std::vector<std::shared_ptr<Reward>> merged = RewardExtensions::ConvertRewards(rewards);
//   RewardExtensions::Receive(merged);
//
// Receive: a currency reward adds its amount to that currency (event and save), a crown reward adds its
// amount as rank points (saved), a battle-pass reward does nothing.
// ConvertRewards merges like rewards (Reward::IsSame) into the first of each kind, in order of first
// occurrence: [5 Hard, 3 crowns, 2 Hard, 1 Soft] gives [7 Hard, 3 crowns, 1 Soft]. The rewards returned are
// the input objects themselves, so the first reward of each kind in the input holds the merged amount.

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Rewards/Reward.h"

namespace Morvent::Rewards {

class RewardExtensions {
public:
    RewardExtensions() = delete;

    static void Receive(const Reward& reward);
    // Each reward in order; empty entries are skipped.
    static void Receive(const std::vector<std::shared_ptr<Reward>>& rewards);
    static std::vector<std::shared_ptr<Reward>> ConvertRewards(
        const std::vector<std::shared_ptr<Reward>>& rewards);
};

}  // namespace Morvent::Rewards
