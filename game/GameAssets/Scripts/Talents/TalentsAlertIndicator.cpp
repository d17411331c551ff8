/*
 * Turns two event bus signals, a currency change and a talent purchase, into calls of the base's
 * UpdateState, which asks TalentsManager for the answer through CheckConditions. Each subscription
 * in AddListeners has its twin in RemoveListeners, so an event added to one must be added to the
 * other.
 */
#include "GameAssets/Scripts/Talents/TalentsAlertIndicator.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::DailyQuests::TalentsAlertIndicator)

namespace Morvent::DailyQuests {

void TalentsAlertIndicator::AddListeners() {
    EventBus::CurrencyAmountChanged.AddListener(this, &TalentsAlertIndicator::OnCurrencyAmountChanged);
    EventBus::TalentPurchased.AddListener(this, &TalentsAlertIndicator::OnTalentPurchased);
}

void TalentsAlertIndicator::RemoveListeners() {
    EventBus::CurrencyAmountChanged.RemoveListener(this, &TalentsAlertIndicator::OnCurrencyAmountChanged);
    EventBus::TalentPurchased.RemoveListener(this, &TalentsAlertIndicator::OnTalentPurchased);
}

bool TalentsAlertIndicator::CheckConditions() {
    return Global::TalentsManager().CanPurchaseAnyTalent();
}

// The currency is ignored: any change re-runs the check, though only the Hard balance counts in
// it.
void TalentsAlertIndicator::OnCurrencyAmountChanged(Economy::ECurrencyType /*currency*/) {
    UpdateState();
}

void TalentsAlertIndicator::OnTalentPurchased() {
    UpdateState();
}

}  // namespace Morvent::DailyQuests
