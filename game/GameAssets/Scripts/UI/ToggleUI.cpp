/*
 * Flips a boolean on each button click and mirrors it onto two optional scene objects.
 */
#include "GameAssets/Scripts/UI/ToggleUI.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::ToggleUI)

namespace Morvent::UI {

void ToggleUI::OnCreate() {
    if (button) button->Clicked.Add(this, &ToggleUI::OnButtonClicked);
}

void ToggleUI::SetState(bool value) {
    state = value;
    Apply();
}

void ToggleUI::OnButtonClicked() {
    state = !state;
    Apply();
    // Fired last, so handlers find State() and both scene objects already changed.
    StateChanged.Invoke(state);
}

void ToggleUI::Apply() {
    if (activeState) activeState->SetActive(state);
    if (inactiveState) inactiveState->SetActive(!state);
}

}  // namespace Morvent::UI
