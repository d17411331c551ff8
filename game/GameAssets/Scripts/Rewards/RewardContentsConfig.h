#pragma once
// Which widget template shows which reward: pairs of reward kind (and currency, for currency rewards)
// and a RewardContentUI template. Nothing loads it yet; authored as a JSON asset where it is used.

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Economy/ECurrencyType.h"
#include "GameAssets/Scripts/Ranks/AssetByPath.h"
#include "GameAssets/Scripts/Rewards/ERewardType.h"
#include "GameAssets/Scripts/Rewards/Reward.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Rewards {

class RewardContentsConfig : public Engine::Asset {
public:
    struct RewardsPair {
        ERewardType RewardType() const { return rewardType; }
        Economy::ECurrencyType Currency() const { return currency; }
        // nullptr when the template is absent from the build (logged once).
        std::shared_ptr<Engine::ObjectTemplate> RewardContentUI() const { return rewardContentUI.Get(); }

        template <class V>
        void Fields(V& v) {
            v("rewardType", rewardType);
            v("currency", currency);
            v("rewardContentUI", rewardContentUI);
        }

        // Authored.
        ERewardType rewardType = ERewardType::Currency;
        Economy::ECurrencyType currency = Economy::ECurrencyType::Soft;
        AssetByPath<Engine::ObjectTemplate> rewardContentUI;  // a template whose root has a RewardContentUI
    };

    const std::vector<RewardsPair>& RewardsPairs() const { return rewardsPairs; }

    // The template of the first pair of the reward's kind (and currency, for currency rewards); nullptr
    // when no pair matches.
    std::shared_ptr<Engine::ObjectTemplate> GetRewardContentUI(const Reward& reward) const;

    template <class V>
    void Fields(V& v) {
        v("rewardsPairs", rewardsPairs);
    }

private:
    // Authored.
    std::vector<RewardsPair> rewardsPairs;
};

}  // namespace Morvent::Rewards
