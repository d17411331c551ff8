#pragma once
// Switches a list of objects with an input action: before the first frame they are switched off and the
// action is enabled; every performance of the action flips the state and applies it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAction.h"

namespace Quenra::Vexhold {

class ToggleObjects : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("isOn", isOn);
        v("inputAction", inputAction);
        v("objects", objects);
    }

    // isOn = state, and every listed object's active flag with it.
    void SetActive(bool state);
    bool IsOn() const { return isOn; }
    Engine::InputAction& Action() { return inputAction; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Toggle() { SetActive(!isOn); }

    // Authored.
    bool isOn = false;
    Engine::InputAction inputAction;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
};

}  // namespace Quenra::Vexhold
