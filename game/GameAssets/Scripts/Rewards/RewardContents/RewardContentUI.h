#pragma once
// The widgets that show one reward: an abstract base and the currency and crown tiles, each writing the
// amount in short form into its label.

#include "GameAssets/Scripts/Rewards/Reward.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Text.h"

namespace Morvent::Rewards {

class RewardContentUI : public Engine::Component {
public:
    virtual void SetReward(const Reward& reward) = 0;

protected:
    RewardContentUI() { SkipFrameCalls(); }
};

// Shows a currency reward's amount.
class CurrencyRewardContentUI : public RewardContentUI {
public:
    void SetReward(const Reward& reward) override;

    template <class V>
    void Fields(V& v) {
        v("valueText", valueText);
    }

    // Authored.
    Engine::Ref<Engine::Text> valueText;
};

// Shows a crown reward's amount.
class CrownRewardContentUI : public RewardContentUI {
public:
    void SetReward(const Reward& reward) override;

    template <class V>
    void Fields(V& v) {
        v("valueText", valueText);
    }

    // Authored.
    Engine::Ref<Engine::Text> valueText;
};

}  // namespace Morvent::Rewards
