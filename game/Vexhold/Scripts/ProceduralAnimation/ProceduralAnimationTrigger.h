#pragma once
// Turns an input action into a procedural animation clip's trigger: a performed action toggles the trigger
// (Toggle) or sets it (Hold, None); a cancelled action clears it (Hold). Every frame it raises its change,
// begin and end callbacks and, unless its type is None, sets the clip on its object.

#include <cstdint>

#include "Vexhold/Scripts/CallbackFunctions/SceneCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"

namespace Quenra::Vexhold::Animation {

class ProceduralAnimation;

class ProceduralAnimationTrigger : public Engine::Component {
public:
    enum class TriggerType : std::int32_t { None = 0, Toggle = 1, Hold = 2 };

    template <class V>
    void Fields(V& v) {
        v("inputAction", inputAction);
        v("triggerType", type);  // "type" names the component in object files
        v("triggerBegan", triggerBegan);
        v("triggerChanged", triggerChanged);
        v("triggerEnded", triggerEnded);
    }

    void OnPerformed();
    void OnCancelled();

    Engine::InputAction inputAction;
    TriggerType type = TriggerType::None;
    SceneCallback triggerBegan;
    SceneCallback triggerChanged;
    SceneCallback triggerEnded;

    Engine::Ref<ProceduralAnimation> Animation;  // the clip on the same object
    bool isTriggered = false;
    bool prevTriggered = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
};

}  // namespace Quenra::Vexhold::Animation
