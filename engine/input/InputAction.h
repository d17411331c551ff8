#pragma once
// A named input action: a set of bindings (key names such as "Space", "E", "Mouse1", or gamepad buttons
// such as "Gamepad/South") that together act as one control. While enabled, the first binding going
// down performs the action and the last one going up cancels it; both are raised at step 4 of the frame in
// which the backend reported the key. A disabled action delivers nothing and reads as not pressed.
//
// Actions are plain values held in component fields; copying one copies its name and bindings only (the
// copy starts disabled, with no subscribers).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class InputSystem;

class InputAction {
public:
    InputAction() = default;
    InputAction(std::string name, std::vector<std::string> bindings)
        : name(std::move(name)), bindings(std::move(bindings)) {}
    InputAction(const InputAction& other) : name(other.name), bindings(other.bindings) {}
    InputAction& operator=(const InputAction& other);
    ~InputAction();

    const std::string& Name() const { return name; }
    const std::vector<std::string>& Bindings() const { return bindings; }
    void SetBindings(std::vector<std::string> value) { bindings = std::move(value); }

    // Enabling needs a running world (the action registers with its input system). A binding already held
    // when the action is enabled does not perform it until it is pressed again.
    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

    // Held: enabled and at least one binding is down.
    bool IsPressed() const { return enabled && pressed; }
    // Performed during step 4 of the current frame.
    bool WasPerformedThisFrame() const;

    Event<> performed;
    Event<> cancelled;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("bindings", bindings);
    }

private:
    friend class InputSystem;
    std::string name;
    std::vector<std::string> bindings;
    bool enabled = false;
    bool pressed = false;
    long long performedFrame = -1;
    std::weak_ptr<void> registry;  // the input system's action list while enabled
    InputSystem* system = nullptr;
};

}  // namespace Engine
