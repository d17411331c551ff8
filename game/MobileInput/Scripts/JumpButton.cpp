/*
 * Each release is matched to an earlier press: the flag is cleared before Up is raised, so a
 * second release or a later disable raises nothing.
 */
#include "MobileInput/Scripts/JumpButton.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::JumpButton)

namespace Kettrel::MobileInput {

void JumpButton::OnPointerDown(const Engine::PointerEventData& /*data*/) {
    isPressed = true;
    Down.Invoke();
}

void JumpButton::OnPointerUp(const Engine::PointerEventData& /*data*/) {
    if (!isPressed) return;
    isPressed = false;
    Up.Invoke();
}

void JumpButton::OnDisable() {
    OnPointerUp({});
}

}  // namespace Kettrel::MobileInput
