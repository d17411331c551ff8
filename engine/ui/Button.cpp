/*
 * Pointer clicks and scripted calls share Click, so both pass the same IsInteractable check.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::Button)

namespace Engine {

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    Click();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
