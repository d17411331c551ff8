#pragma once
// Modifiers shape a procedural animation clip: each contributes six offsets that the clip's modifiers
// manager sums (position and rotation offsets added on top, rest-pose offsets, target-pose offsets).
// - OffsetModifier: fixed values from its own fields, every frame.
// - KickModifier: a random kick per Trigger (at most triggerRate per second) that decays every physics step.
// - SpringModifier: a damped oscillation restarted by Trigger.
// - WaveModifier: a continuous sine wave in the rest pose (so it fades out as the clip reaches its target).
// Rotations are Euler degrees.

#include "Vexhold/Scripts/CallbackFunctions/SceneCallback.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold::Animation {

class ProceduralAnimationModifier : public Engine::Component {
public:
    ~ProceduralAnimationModifier() override = 0;

    virtual Engine::Vector3 positionOffset() const { return m_positionOffsetValue; }
    virtual void setPositionOffset(const Engine::Vector3& value) { m_positionOffsetValue = value; }
    virtual Engine::Vector3 rotationOffset() const { return m_rotationOffsetValue; }
    virtual void setRotationOffset(const Engine::Vector3& value) { m_rotationOffsetValue = value; }
    virtual Engine::Vector3 defaultPosition() const { return m_defaultPositionValue; }
    virtual void setDefaultPosition(const Engine::Vector3& value) { m_defaultPositionValue = value; }
    virtual Engine::Vector3 defaultRotation() const { return m_defaultRotationValue; }
    virtual void setDefaultRotation(const Engine::Vector3& value) { m_defaultRotationValue = value; }
    virtual Engine::Vector3 targetPosition() const { return m_targetPositionValue; }
    virtual void setTargetPosition(const Engine::Vector3& value) { m_targetPositionValue = value; }
    virtual Engine::Vector3 targetRotation() const { return m_targetRotationValue; }
    virtual void setTargetRotation(const Engine::Vector3& value) { m_targetRotationValue = value; }
    // A kick, a spring restart, or nothing.
    virtual void Trigger() {}

protected:
    ProceduralAnimationModifier() = default;

private:
    Engine::Vector3 m_positionOffsetValue;
    Engine::Vector3 m_rotationOffsetValue;
    Engine::Vector3 m_defaultPositionValue;
    Engine::Vector3 m_defaultRotationValue;
    Engine::Vector3 m_targetPositionValue;
    Engine::Vector3 m_targetRotationValue;
};

inline ProceduralAnimationModifier::~ProceduralAnimationModifier() = default;

class OffsetModifier : public ProceduralAnimationModifier {
public:
    template <class V>
    void Fields(V& v) {
        v("m_positionOffset", m_positionOffset);
        v("m_rotationOffset", m_rotationOffset);
        v("m_defaultPosition", m_defaultPosition);
        v("m_defaultRotation", m_defaultRotation);
        v("m_targetPosition", m_targetPosition);
        v("m_targetRotation", m_targetRotation);
    }

    Engine::Vector3 m_positionOffset;
    Engine::Vector3 m_rotationOffset;
    Engine::Vector3 m_defaultPosition;
    Engine::Vector3 m_defaultRotation;
    Engine::Vector3 m_targetPosition;
    Engine::Vector3 m_targetRotation;

protected:
    void OnFrame() override;
};

class KickModifier : public ProceduralAnimationModifier {
public:
    template <class V>
    void Fields(V& v) {
        v("triggerRate", triggerRate);
        v("positionRoughness", positionRoughness);
        v("rotationRoughness", rotationRoughness);
        v("position", position);
        v("rotation", rotation);
        v("positionWeight", positionWeight);
        v("rotationWeight", rotationWeight);
        v("TriggerFired", TriggerFired);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Trigger", &KickModifier::Trigger);
    }

    // Only when game time is past nextTrigger: a kick of (R(x), R(y), z) in position and (x, R(y), R(z))
    // in rotation, R(a) uniform in -a..a, each times its weight; then TriggerFired.
    void Trigger() override;

    float triggerRate = 100000000.0f;  // kicks per second at most
    float positionRoughness = 10.0f;
    float rotationRoughness = 10.0f;
    Engine::Vector3 position{0.5f, 0.5f, -4.0f};
    Engine::Vector3 rotation{-5.0f, 15.0f, 15.0f};
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;
    SceneCallback TriggerFired;

    Engine::Vector3 currentRotation;
    Engine::Vector3 currentPosition;
    Engine::Vector3 rotationOutput;
    float nextTrigger = 0.0f;  // game time of the next allowed kick

protected:
    void OnPhysicsStep() override;
};

struct SpringVector3 {
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("speed", speed);
        v("fadeOutTime", fadeOutTime);
        v("weight", weight);
    }

    // time 0, progress = weight.
    void Restart();
    // One frame with multiplier m.
    void Step(float m, float dt);

    Engine::Vector3 value;
    float speed = 10.0f;
    float fadeOutTime = 1.0f;  // seconds
    float weight = 1.0f;
    float time = 0.0f;
    float progress = 0.0f;
    Engine::Vector3 result;
    float velocity = 0.0f;
};

class SpringModifier : public ProceduralAnimationModifier {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("position", position);
        v("rotation", rotation);
        v("TriggerFired", TriggerFired);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Trigger", &SpringModifier::Trigger);
    }

    // Restarts both springs and raises TriggerFired.
    void Trigger() override;

    float speed = 1.0f;
    SpringVector3 position;
    SpringVector3 rotation;
    SceneCallback TriggerFired;

protected:
    void OnFrame() override;

private:
    bool started = false;
};

struct WaveProfile {
    template <class V>
    void Fields(V& v) {
        v("amount", amount);
        v("speed", speed);
    }

    // One frame with speed factor k and amount factor a.
    void Step(float k, float a, float dt);

    Engine::Vector3 amount;
    Engine::Vector3 speed{1.0f, 1.0f, 1.0f};
    Engine::Vector3 result;
    Engine::Vector3 time;
};

class WaveModifier : public ProceduralAnimationModifier {
public:
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("amount", amount);
        v("position", position);
        v("rotation", rotation);
    }

    // The wave enters the clip's rest pose.
    Engine::Vector3 defaultPosition() const override { return position.result; }
    Engine::Vector3 defaultRotation() const override { return rotation.result; }

    float speed = 5.0f;
    float amount = 1.0f;
    WaveProfile position;
    WaveProfile rotation;

protected:
    void OnFrame() override;
};

}  // namespace Quenra::Vexhold::Animation
