/*
 * Supplies the alert's condition from CardsManager::CanUnlockCard and reruns UpdateState on every
 * currency event, whichever currency changed. Adding and removing name the same object and method,
 * so the removal matches the subscription made earlier.
 */
#include "GameAssets/Scripts/Cards/CardAlertIndicator.h"

#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Cards::CardAlertIndicator)

namespace Morvent::Cards {

void CardAlertIndicator::AddListeners() {
    EventBus::CurrencyAmountChanged.AddListener(this, &CardAlertIndicator::OnCurrencyAmountChanged);
}

void CardAlertIndicator::RemoveListeners() {
    EventBus::CurrencyAmountChanged.RemoveListener(this, &CardAlertIndicator::OnCurrencyAmountChanged);
}

bool CardAlertIndicator::CheckConditions() {
    return Global::CardsManager().CanUnlockCard();
}

void CardAlertIndicator::OnCurrencyAmountChanged(Economy::ECurrencyType /*currency*/) {
    UpdateState();
}

}  // namespace Morvent::Cards
