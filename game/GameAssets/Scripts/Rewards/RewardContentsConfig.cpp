/*
 * Finds the widget template for a reward by a linear search in which the order of the authored
 * pairs decides.
 */
#include "GameAssets/Scripts/Rewards/RewardContentsConfig.h"

#include "engine/resources/AssetRegistration.h"

ENGINE_JSON_ASSET(Morvent::Rewards::RewardContentsConfig)

namespace Morvent::Rewards {

std::shared_ptr<Engine::ObjectTemplate> RewardContentsConfig::GetRewardContentUI(const Reward& reward) const {
    for (const RewardsPair& pair : rewardsPairs) {
        if (pair.rewardType != reward.Type) continue;
        // Currency matters for currency rewards alone; a crown pair matches whatever currency it
        // holds.
        if (reward.Type == ERewardType::Currency && pair.currency != reward.Currency) continue;
        return pair.RewardContentUI();
    }
    return nullptr;
}

}  // namespace Morvent::Rewards
