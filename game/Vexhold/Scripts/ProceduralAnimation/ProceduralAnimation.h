#pragma once
// One procedural animation clip. Its progress eases between 0 (rest pose) and 1 (target pose) while it is
// triggered, by critically damped smoothing with smoothing time `length`; connections to other clips copy
// their progress or trigger, or block this clip while they are triggered (Avoid). Its output, summed by the
// ProceduralAnimator above it, blends from the rest to the target pose, both shifted by its modifiers:
//   (Om + (rest + Dm) + ((target + Tm) - (rest + Dm)) x clamp01(progress)) x weight
// with Dm, Tm and Om the modifiers' summed rest, target and offset values; zero without a modifiers
// manager. Every frame it first raises its callbacks (enter, held, exit, and the progress-located custom
// events; none while an Avoid connection's clip is triggered or its object is inactive), then advances.

#include <cstdint>
#include <string>
#include <vector>

#include "Vexhold/Scripts/CallbackFunctions/SceneCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold::Animation {

class ProceduralAnimation;
class ProceduralAnimationModifiersManager;

struct ProceduralAnimationConnection {
    enum class ConnectionType : std::int32_t {
        None = 0,
        SyncAll = 1,
        SyncTrigger = 2,
        SyncProgress = 3,
        Avoid = 4
    };

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("clip", clip);
    }

    ConnectionType type = ConnectionType::None;
    Engine::Ref<ProceduralAnimation> clip;
};

struct ProceduralAnimationEvents {
    template <class V>
    void Fields(V& v) {
        v("TriggerBegan", TriggerBegan);
        v("TriggerHeld", TriggerHeld);
        v("TriggerEnded", TriggerEnded);
    }

    SceneCallback TriggerBegan;
    SceneCallback TriggerHeld;
    SceneCallback TriggerEnded;
    bool isPreviouslyTriggered = false;
};

struct CustomProceduralAnimationEvent {
    enum class CustomProceduralAnimationEventType : std::int32_t {
        BackAndForth = 0,
        BackOnly = 1,
        ForthOnly = 2
    };

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("location", location);
        v("onLocate", onLocate);
    }

    // Writes "a" to the debug log.
    void Print() const;

    CustomProceduralAnimationEventType type = CustomProceduralAnimationEventType::BackAndForth;
    float location = 0.0f;  // a progress value
    SceneCallback onLocate;
    float current = 0.0f;
    float previous = 0.0f;
};

class ProceduralAnimation : public Engine::Component {
public:
    using ConnectionType = ProceduralAnimationConnection::ConnectionType;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("length", length);
        v("weight", weight);
        v("defaultPosition", defaultPosition);
        v("defaultRotation", defaultRotation);
        v("position", position);
        v("rotation", rotation);
        v("connections", connections);
        v("events", events);
        v("customEvents", customEvents);
    }

    // Sets IsTriggered. A clip with a SyncAll or SyncTrigger connection logs "Can't trigger <Name> due to
    // synced connection with <other>" first (the value is set anyway; synchronisation may override it).
    void SetTrigger(bool value);
    Engine::Vector3 targetPosition() const;
    Engine::Vector3 targetRotation() const;
    ProceduralAnimationModifiersManager* Modifiers() const { return modifiers.Get(); }

    // Authored.
    std::string Name = "Animation Clip";
    float length = 0.15f;  // smoothing time of the progress, seconds
    float weight = 1.0f;
    Engine::Vector3 defaultPosition;  // rest pose offset
    Engine::Vector3 defaultRotation;  // degrees
    Engine::Vector3 position;         // target pose offset
    Engine::Vector3 rotation;         // degrees
    std::vector<ProceduralAnimationConnection> connections;
    ProceduralAnimationEvents events;
    std::vector<CustomProceduralAnimationEvent> customEvents;

    // Runtime.
    float progress = 0.0f;
    float currentVelocity = 0.0f;
    bool IsTriggered = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool IsAvoided() const;
    void RaiseEvents();
    void Advance();
    template <class Read>
    Engine::Vector3 Output(const Engine::Vector3& rest, const Engine::Vector3& target,
                           Read modifierSums) const;

    Engine::Ref<ProceduralAnimationModifiersManager> modifiers;
};

}  // namespace Quenra::Vexhold::Animation
