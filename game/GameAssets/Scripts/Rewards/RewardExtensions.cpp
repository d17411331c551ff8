/*
 * Pays rewards out by kind and merges lists of them. Paying a list goes through the single-reward
 * Receive, which hands the amount to the currency code or to RanksManager.
 */
#include "GameAssets/Scripts/Rewards/RewardExtensions.h"

#include "GameAssets/Scripts/Economy/CurrencyTypeExtensions.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Ranks/RanksManager.h"

namespace Morvent::Rewards {

void RewardExtensions::Receive(const Reward& reward) {
    switch (reward.Type) {
        case ERewardType::Currency:
            Economy::CurrencyTypeExtensions::Add(reward.Currency, reward.Amount);
            break;
        case ERewardType::Crown:
            Global::RanksManager().AddPoints(reward.Amount);
            break;
        case ERewardType::BattlePassExperience:
            break;
    }
}

void RewardExtensions::Receive(const std::vector<std::shared_ptr<Reward>>& rewards) {
    for (const std::shared_ptr<Reward>& reward : rewards) {
        if (reward) Receive(*reward);
    }
}

std::vector<std::shared_ptr<Reward>> RewardExtensions::ConvertRewards(
    const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::vector<std::shared_ptr<Reward>> collected;
    for (const std::shared_ptr<Reward>& reward : rewards) {
        if (!reward) continue;
        bool merged = false;
        // A linear search keeps the order of first occurrence.
        for (const std::shared_ptr<Reward>& kept : collected) {
            if (kept->IsSame(*reward)) {
                // This writes into the caller's object, so a list should be converted once: 5 and
                // 2 of one currency give 7, and a second call on the same list gives 9.
                kept->Amount += reward->Amount;
                merged = true;
                break;
            }
        }
        if (!merged) collected.push_back(reward);
    }
    return collected;
}

}  // namespace Morvent::Rewards
