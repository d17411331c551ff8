/*
 * Runs one clip's state and computes its pose. Each frame RaiseEvents reports trigger changes and
 * progress crossings, then Advance applies the connections and moves progress. Clips affect each
 * other by reading one another's public progress and IsTriggered directly, so the order in which
 * clips update decides whether a copied value is from this frame or the last.
 */
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimation.h"

#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifiersManager.h"
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Quenra::Vexhold::Animation::ProceduralAnimation)

namespace Quenra::Vexhold::Animation {

using EventType = CustomProceduralAnimationEvent::CustomProceduralAnimationEventType;

void CustomProceduralAnimationEvent::Print() const {
    Engine::Log::Info("a");
}

void ProceduralAnimation::OnFirstFrame() {
    modifiers = Engine::Ref<ProceduralAnimationModifiersManager>(
        Owner()->GetComponent<ProceduralAnimationModifiersManager>());
    if (ProceduralAnimator* animator = Owner()->GetComponentInParent<ProceduralAnimator>())
        animator->RefreshClips();
}

void ProceduralAnimation::SetTrigger(bool value) {
    for (const ProceduralAnimationConnection& connection : connections) {
        // Only connections that can write IsTriggered are logged, one message for each.
        if (connection.type != ConnectionType::SyncAll && connection.type != ConnectionType::SyncTrigger)
            continue;
        const ProceduralAnimation* other = connection.clip.Get();
        Engine::Log::Info("Can't trigger " + Name + " due to synced connection with " +
                          (other != nullptr ? other->Name : std::string()));
    }
    IsTriggered = value;
}

// Shared blend for position and rotation; modifierSums fills the rest, target and offset sums in
// that order. With rest 0, restShift 2, target 10, offset 1, progress 0.5 and weight 0.5 the
// result is (1 + 2 + 8 x 0.5) x 0.5 = 3.5. The rest shift fades out as progress nears 1, while the
// offset stays.
template <class Read>
Engine::Vector3 ProceduralAnimation::Output(const Engine::Vector3& rest, const Engine::Vector3& target,
                                            Read modifierSums) const {
    const ProceduralAnimationModifiersManager* manager = modifiers.Get();
    if (manager == nullptr) return Engine::Vector3::Zero();
    Engine::Vector3 restShift;
    Engine::Vector3 targetShift;
    Engine::Vector3 offset;
    modifierSums(*manager, restShift, targetShift, offset);
    const float p = Engine::Mathf::Clamp01(progress);
    const Engine::Vector3 from = rest + restShift;
    return (offset + from + ((target + targetShift) - from) * p) * weight;
}

Engine::Vector3 ProceduralAnimation::targetPosition() const {
    return Output(defaultPosition, position,
                  [](const ProceduralAnimationModifiersManager& m, Engine::Vector3& d, Engine::Vector3& t,
                     Engine::Vector3& o) {
                      d = m.GetDefaultPosition();
                      t = m.GetTargetPosition();
                      o = m.GetPositionOffset();
                  });
}

Engine::Vector3 ProceduralAnimation::targetRotation() const {
    // Degrees blend per component, not along the shortest arc: 350 to 10 passes through 180 at
    // half progress.
    return Output(defaultRotation, rotation,
                  [](const ProceduralAnimationModifiersManager& m, Engine::Vector3& d, Engine::Vector3& t,
                     Engine::Vector3& o) {
                      d = m.GetDefaultRotation();
                      t = m.GetTargetRotation();
                      o = m.GetRotationOffset();
                  });
}

// Looks at the other clip's trigger, not its progress, so avoidance ends on release even if that
// clip is still easing back.
bool ProceduralAnimation::IsAvoided() const {
    for (const ProceduralAnimationConnection& connection : connections) {
        const ProceduralAnimation* other = connection.clip.Get();
        if (connection.type == ConnectionType::Avoid && other != nullptr && other->IsTriggered) return true;
    }
    return false;
}

void ProceduralAnimation::OnFrame() {
    // Events come first, so they see the progress left by the previous frame, and a trigger copied
    // in Advance is reported one frame later.
    RaiseEvents();
    Advance();
}

void ProceduralAnimation::RaiseEvents() {
    // Returning here also freezes the stored previous values, so a trigger released meanwhile
    // still raises TriggerEnded once events resume.
    if (!Owner()->IsActiveInTree() || IsAvoided()) return;
    if (!events.isPreviouslyTriggered && IsTriggered) events.TriggerBegan.Invoke();
    if (IsTriggered) events.TriggerHeld.Invoke();
    if (events.isPreviouslyTriggered && !IsTriggered) events.TriggerEnded.Invoke();
    events.isPreviouslyTriggered = IsTriggered;
    for (CustomProceduralAnimationEvent& custom : customEvents) {
        custom.current = progress;
        // Strict on the previous side and inclusive on the current one, so a crossing counts once:
        // with location 0.5, 0.48 to 0.5 fires and 0.5 to 0.53 does not.
        const bool rose = custom.previous < custom.location && custom.current >= custom.location;
        const bool fell = custom.previous > custom.location && custom.current <= custom.location;
        if (rose && (custom.type == EventType::BackAndForth || custom.type == EventType::ForthOnly)) {
            custom.onLocate.Invoke();
        }
        if (fell && (custom.type == EventType::BackAndForth || custom.type == EventType::BackOnly)) {
            custom.onLocate.Invoke();
        }
        custom.previous = progress;
    }
}

void ProceduralAnimation::Advance() {
    bool copied = false;
    bool blocked = false;
    for (const ProceduralAnimationConnection& connection : connections) {
        const ProceduralAnimation* other = connection.clip.Get();
        if (other == nullptr) continue;
        switch (connection.type) {
            // Copies even while the other clip is untriggered, unlike SyncProgress, which hands
            // control back to this clip's own smoothing on release.
            case ConnectionType::SyncAll:
                progress = other->progress;
                IsTriggered = other->IsTriggered;
                copied = true;
                break;
            case ConnectionType::SyncProgress:
                if (other->IsTriggered) {
                    progress = other->progress;
                    copied = true;
                }
                break;
            case ConnectionType::SyncTrigger:
                // Only raises the trigger; the other clip's release does not clear it.
                if (other->IsTriggered) IsTriggered = true;
                break;
            case ConnectionType::Avoid:
                // IsTriggered is left as it is, so a clip still triggered eases toward 1 again
                // once the block ends.
                if (other->IsTriggered) blocked = true;
                break;
            case ConnectionType::None:
                break;
        }
    }
    // A copied progress is final for this frame, even when an Avoid connection blocks; smoothing
    // it as well would pull it away from its source.
    if (copied) return;
    const float target = IsTriggered && !blocked ? 1.0f : 0.0f;
    // currentVelocity carries over between frames, so a change of target midway bends the motion
    // instead of restarting it.
    progress = Engine::Mathf::SmoothDamp(progress, target, currentVelocity, length, Engine::Time::Delta());
}

}  // namespace Quenra::Vexhold::Animation
