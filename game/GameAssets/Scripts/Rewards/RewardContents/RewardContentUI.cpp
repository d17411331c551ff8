/*
 * Writes a reward's amount, shortened by IntegerFormatter, into the label of a currency or crown
 * tile, both going through one shared helper.
 */
#include "GameAssets/Scripts/Rewards/RewardContents/RewardContentUI.h"

#include "GameAssets/Scripts/Common/IntegerFormatter.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::Rewards::RewardContentUI)
ENGINE_COMPONENT(Morvent::Rewards::CurrencyRewardContentUI)
ENGINE_COMPONENT(Morvent::Rewards::CrownRewardContentUI)

namespace Morvent::Rewards {

namespace {

// The widget is passed only so that the error can name the object whose label is unassigned.
void ShowAmount(const Engine::Component& widget, const Engine::Ref<Engine::Text>& label, int amount) {
    if (!label) {
        Engine::Log::Error(widget.Name() + ": the reward widget has no valueText; the amount is not shown.");
        return;
    }
    label->SetText(IntegerFormatter::FormatToShort(amount));
}

}  // namespace

// The reward's Type is not checked in either tile, so the caller has to pick the widget that fits
// the reward.
void CurrencyRewardContentUI::SetReward(const Reward& reward) {
    ShowAmount(*this, valueText, reward.Amount);
}

void CrownRewardContentUI::SetReward(const Reward& reward) {
    ShowAmount(*this, valueText, reward.Amount);
}

}  // namespace Morvent::Rewards
