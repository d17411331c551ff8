#pragma once
// An on/off toggle driven by a button: each click flips the state, shows activeState and hides
// inactiveState when it is on (the reverse when off), then fires StateChanged with the new state.
// SetState applies a state the same way without firing. Until the first SetState or click both scene
// objects keep their authored visibility. Subscribes to the button when created and never unsubscribes
// (the button lives on the same screen).

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI {

class ToggleUI : public Engine::Component {
public:
    ToggleUI() { SkipFrameCalls(); }

    // Fired when the user flips the toggle, with the new state.
    Engine::Event<bool> StateChanged;

    bool State() const { return state; }
    void SetState(bool value);

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("activeState", activeState);
        v("inactiveState", inactiveState);
    }

protected:
    void OnCreate() override;

private:
    void OnButtonClicked();
    void Apply();

    // Authored.
    Engine::Ref<ButtonUI> button;
    Engine::Ref<Engine::SceneObject> activeState;    // shown while on
    Engine::Ref<Engine::SceneObject> inactiveState;  // shown while off

    // Runtime.
    bool state = false;
};

}  // namespace Morvent::UI
