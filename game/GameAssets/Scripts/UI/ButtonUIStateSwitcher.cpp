/*
 * Mirrors a button's interactable flag onto two optional objects. OnCreate applies it once
 * directly, because StateChanged reports only later writes.
 */
#include "GameAssets/Scripts/UI/ButtonUIStateSwitcher.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::ButtonUIStateSwitcher)

namespace Morvent::UI {

void ButtonUIStateSwitcher::OnCreate() {
    if (!button) return;
    Apply(button->Interactable());
    button->StateChanged.Add(this, &ButtonUIStateSwitcher::Apply);
}

void ButtonUIStateSwitcher::Apply(bool value) {
    if (activeState) activeState->SetActive(value);
    if (inactiveState) inactiveState->SetActive(!value);
}

}  // namespace Morvent::UI
