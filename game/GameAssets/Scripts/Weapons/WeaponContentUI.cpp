/*
 * Keeps a weapon tile's looks in step with ownership: ownership is read from WeaponsManager at
 * creation and again on each purchase event heard while enabled, and button clicks are passed on
 * as Clicked.
 */
#include "GameAssets/Scripts/Weapons/WeaponContentUI.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"

ENGINE_COMPONENT(Morvent::Weapons::WeaponContentUI)

namespace Morvent::Weapons {

void WeaponContentUI::OnCreate() {
    if (button) {
        if (isFake) button->SetInteractable(false);
        button->Clicked.Add(this, &WeaponContentUI::OnButtonClicked);
    } else {
        Engine::Log::Error(Owner()->Name() + ": the weapon tile has no button; it takes no taps.");
    }
    // The event reports only later purchases, so the starting look has to be set here.
    UpdateOwnedState();
}

void WeaponContentUI::OnEnable() {
    EventBus::WeaponPurchased.AddListener(this, &WeaponContentUI::UpdateOwnedState);
}

void WeaponContentUI::OnDisable() {
    EventBus::WeaponPurchased.RemoveListener(this, &WeaponContentUI::UpdateOwnedState);
}

void WeaponContentUI::SetSelectedState(bool value) {
    if (selectedState) selectedState->SetActive(value);
}

void WeaponContentUI::UpdateOwnedState() {
    const bool owned = WeaponsManager::IsWeaponPurchased(id);
    if (activeState) activeState->SetActive(owned);
    // Both objects follow one result, so the two looks are never switched on together.
    if (inactiveState) inactiveState->SetActive(!owned);
}

}  // namespace Morvent::Weapons
