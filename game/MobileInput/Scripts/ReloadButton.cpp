/*
 * A press sets the flag and a release counts only while it is set, so disabling an unpressed
 * button raises no Up.
 */
#include "MobileInput/Scripts/ReloadButton.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::ReloadButton)

namespace Kettrel::MobileInput {

void ReloadButton::OnPointerDown(const Engine::PointerEventData& /*data*/) {
    isPressed = true;
    Down.Invoke();
}

void ReloadButton::OnPointerUp(const Engine::PointerEventData& /*data*/) {
    if (!isPressed) return;
    isPressed = false;
    Up.Invoke();
}

void ReloadButton::OnDisable() {
    OnPointerUp({});
}

}  // namespace Kettrel::MobileInput
