/*
 * Input callbacks only change isTriggered; OnFrame compares it with the previous frame's value,
 * raises the scene callbacks and drives the clip. The handlers are bound to this object, so
 * OnDestroy removes the same two that OnFirstFrame added.
 */
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationTrigger.h"

#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Animation::ProceduralAnimationTrigger)

namespace Quenra::Vexhold::Animation {

void ProceduralAnimationTrigger::OnFirstFrame() {
    Animation = Engine::Ref<ProceduralAnimation>(Owner()->GetComponent<ProceduralAnimation>());
    inputAction.Enable();
    inputAction.performed.Add(this, &ProceduralAnimationTrigger::OnPerformed);
    inputAction.cancelled.Add(this, &ProceduralAnimationTrigger::OnCancelled);
}

void ProceduralAnimationTrigger::OnDestroy() {
    inputAction.performed.Remove(this, &ProceduralAnimationTrigger::OnPerformed);
    inputAction.cancelled.Remove(this, &ProceduralAnimationTrigger::OnCancelled);
    inputAction.Disable();
}

void ProceduralAnimationTrigger::OnPerformed() {
    isTriggered = type == TriggerType::Toggle ? !isTriggered : true;
}

void ProceduralAnimationTrigger::OnCancelled() {
    if (type == TriggerType::Hold) isTriggered = false;
}

void ProceduralAnimationTrigger::OnFrame() {
    // With Hold, a press and release that both arrive between two frames leave the state as it
    // was, so no callback is raised for them.
    if (isTriggered != prevTriggered) {
        triggerChanged.Invoke();
        if (isTriggered) {
            triggerBegan.Invoke();
        } else {
            triggerEnded.Invoke();
        }
    }
    prevTriggered = isTriggered;
    if (type != TriggerType::None) {
        // Written on every frame, not just on a change, so a value set on the clip elsewhere lasts
        // only until this runs again.
        if (ProceduralAnimation* clip = Animation.Get()) clip->SetTrigger(isTriggered);
    }
}

}  // namespace Quenra::Vexhold::Animation
