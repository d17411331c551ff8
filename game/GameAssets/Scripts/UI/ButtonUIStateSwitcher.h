#pragma once
// Shows activeState and hides inactiveState while its button is interactable, the reverse while it is
// not. Applies the button's flag when created and follows every write of Interactable from then on.

#include "GameAssets/Scripts/UI/ButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/SceneObject.h"

namespace Morvent::UI {

class ButtonUIStateSwitcher : public Engine::Component {
public:
    ButtonUIStateSwitcher() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("button", button);
        v("activeState", activeState);
        v("inactiveState", inactiveState);
    }

protected:
    void OnCreate() override;

private:
    void Apply(bool value);

    // Authored.
    Engine::Ref<ButtonUI> button;
    Engine::Ref<Engine::SceneObject> activeState;
    Engine::Ref<Engine::SceneObject> inactiveState;
};

}  // namespace Morvent::UI
