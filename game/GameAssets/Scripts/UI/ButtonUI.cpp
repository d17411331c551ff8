/*
 * Turns pointer notifications into the OnPress, OnUnpress and OnClick hooks that derived buttons
 * extend. An override must call the base, since the flags that gate the later handlers are partly
 * set there.
 */
#include "GameAssets/Scripts/UI/ButtonUI.h"

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Morvent::UI::ButtonUI)

namespace Morvent::UI {

void ButtonUI::SetInteractable(bool value) {
    interactable = value;
    StateChanged.Invoke(value);
}

void ButtonUI::OnPointerDown(const Engine::PointerEventData&) {
    if (!interactable) return;
    isPointerEntered = true;
    OnPress();
}

void ButtonUI::OnPointerExit(const Engine::PointerEventData&) {
    if (!isPressed) return;
    isPressed = false;
    isReadyToClick = false;
    OnUnpress();
}

// Leaves isReadyToClick set, because the click notification that may follow depends on it.
void ButtonUI::OnPointerUp(const Engine::PointerEventData&) {
    if (!isPointerEntered) return;
    isPressed = false;
    OnUnpress();
}

void ButtonUI::OnPointerClick(const Engine::PointerEventData&) {
    if (!isReadyToClick) return;
    // Runs before the flags are cleared, so a Clicked listener still sees IsReadyToClick as true.
    OnClick();
    isPressed = false;
    isReadyToClick = false;
    OnUnpress();
}

void ButtonUI::OnPress() {
    isPressed = true;
    isReadyToClick = true;
}

void ButtonUI::OnUnpress() {
    isPointerEntered = false;
}

void ButtonUI::OnClick() {
    Clicked.Invoke();
    if (const GeneralParameters* general = GeneralParameters::Instance()) general->ClickButtonSound().Play();
}

}  // namespace Morvent::UI
