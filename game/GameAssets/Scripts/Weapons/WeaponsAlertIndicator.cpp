/*
 * Ties an alert mark to the shop's own test: it listens for currency changes on the event bus and
 * answers the condition check with WeaponsManager::CanPurchaseWeapon.
 */
#include "GameAssets/Scripts/Weapons/WeaponsAlertIndicator.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::Weapons::WeaponsAlertIndicator)

namespace Morvent::Weapons {

void WeaponsAlertIndicator::AddListeners() {
    EventBus::CurrencyAmountChanged.AddListener(this, &WeaponsAlertIndicator::OnCurrencyAmountChanged);
}

void WeaponsAlertIndicator::RemoveListeners() {
    // Names the same object and method as AddListeners, which together identify the subscription.
    EventBus::CurrencyAmountChanged.RemoveListener(this, &WeaponsAlertIndicator::OnCurrencyAmountChanged);
}

bool WeaponsAlertIndicator::CheckConditions() {
    return WeaponsManager::CanPurchaseWeapon();
}

void WeaponsAlertIndicator::OnCurrencyAmountChanged(Economy::ECurrencyType /*currency*/) {
    UpdateState();
}

}  // namespace Morvent::Weapons
