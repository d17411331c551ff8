/*
 * Registers the aim toggle and raises the same event for a finger and for a press made from code,
 * so listeners handle both alike.
 */
#include "MobileInput/Scripts/AimButton.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Kettrel::MobileInput::AimButton)

namespace Kettrel::MobileInput {

void AimButton::OnPointerDown(const Engine::PointerEventData& /*data*/) {
    Pressed.Invoke();
}

void AimButton::ForceClick() {
    Pressed.Invoke();
}

}  // namespace Kettrel::MobileInput
