/*
 * Ties an action's enabled state to its registration in the input system, which writes the pressed
 * flag and performed frame that the queries here read.
 */
#include "engine/input/InputAction.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Engine {

InputAction& InputAction::operator=(const InputAction& other) {
    if (this == &other) return *this;
    const bool wasEnabled = enabled;
    // Unregistering first clears the old pressed state without raising cancelled; the target's own
    // subscribers stay.
    Disable();
    name = other.name;
    bindings = other.bindings;
    if (wasEnabled) Enable();
    return *this;
}

InputAction::~InputAction() {
    Disable();
}

void InputAction::Enable() {
    if (enabled) return;
    InputSystem& s = InputSystem::Get();
    system = &s;
    registry = s.ActionRegistryToken();
    s.AddAction(this);
    enabled = true;
    pressed = false;
}

void InputAction::Disable() {
    if (!enabled) return;
    // An expired token means the system is destroyed, and its pointer must not be followed.
    if (!registry.expired() && system) system->RemoveAction(this);
    system = nullptr;
    registry.reset();
    enabled = false;
    pressed = false;
}

bool InputAction::WasPerformedThisFrame() const {
    if (!enabled || performedFrame < 0) return false;
    World* w = World::Current();
    return w && w->GetClock().frame == performedFrame;
}

}  // namespace Engine
