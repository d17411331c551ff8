/*
 * Computes the offsets that other code reads through the virtual getters. Fixed offsets, kicks and
 * springs push their results into the base class through its setters, while the wave only advances
 * its two profiles and exposes them through overridden getters. Trigger on a kick or spring
 * changes internal state and raises a callback; the offsets themselves follow in the next physics
 * step or frame.
 */
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Quenra::Vexhold::Animation::OffsetModifier)
ENGINE_COMPONENT(Quenra::Vexhold::Animation::KickModifier)
ENGINE_COMPONENT(Quenra::Vexhold::Animation::SpringModifier)
ENGINE_COMPONENT(Quenra::Vexhold::Animation::WaveModifier)

namespace Quenra::Vexhold::Animation {

namespace {

float R(float a) {
    return Engine::Random::Range(-a, a);
}

}  // namespace

void OffsetModifier::OnFrame() {
    setPositionOffset(m_positionOffset);
    setRotationOffset(m_rotationOffset);
    setDefaultPosition(m_defaultPosition);
    setDefaultRotation(m_defaultRotation);
    setTargetPosition(m_targetPosition);
    setTargetRotation(m_targetRotation);
}

void KickModifier::Trigger() {
    const float now = Engine::Time::Now();
    if (!(now > nextTrigger)) return;
    // With triggerRate 4 the next kick is allowed after 0.25 s; a rate of 0 adds no interval, yet
    // game time must still have moved on.
    nextTrigger = now + (triggerRate != 0.0f ? 1.0f / triggerRate : 0.0f);
    currentPosition += Engine::Vector3(R(position.x), R(position.y), position.z) * positionWeight;
    currentRotation += Engine::Vector3(rotation.x, R(rotation.y), R(rotation.z)) * rotationWeight;
    TriggerFired.Invoke();
}

void KickModifier::OnPhysicsStep() {
    const float dt = Engine::Time::Delta();
    // The cap at 1 keeps a long step from overshooting zero: a 0.02 s step removes 70% of the
    // kick, a 0.03 s step all of it.
    const float decay = std::min(dt * 35.0f, 1.0f);
    currentRotation = Engine::Vector3::Lerp(currentRotation, Engine::Vector3::Zero(), decay);
    currentPosition = Engine::Vector3::Lerp(currentPosition, Engine::Vector3::Zero(), decay);
    setPositionOffset(Engine::Vector3::Slerp(positionOffset(), currentPosition, positionRoughness * dt));
    rotationOutput = Engine::Vector3::Slerp(rotationOutput, currentRotation, rotationRoughness * dt);
    setRotationOffset(rotationOutput);
}

void SpringVector3::Restart() {
    time = 0.0f;
    progress = weight;
}

void SpringVector3::Step(float m, float dt) {
    time += dt * speed * m;
    const float s = std::sin(time) * progress;
    const float smoothing = m != 0.0f ? fadeOutTime / m : fadeOutTime;
    progress = Engine::Mathf::SmoothDamp(progress, 0.0f, velocity, smoothing, dt);
    // progress enters twice, once already inside s, so the swing fades roughly with its square.
    result = value * (s * progress);
}

void SpringModifier::Trigger() {
    position.Restart();
    rotation.Restart();
    started = true;
    TriggerFired.Invoke();
}

void SpringModifier::OnFrame() {
    // Without an earlier Trigger the springs start by themselves on the first frame, and
    // TriggerFired is not raised.
    if (!started) {
        position.Restart();
        rotation.Restart();
        started = true;
    }
    const float dt = Engine::Time::Delta();
    position.Step(speed, dt);
    rotation.Step(speed, dt);
    setPositionOffset(position.result);
    setRotationOffset(rotation.result);
}

void WaveProfile::Step(float k, float a, float dt) {
    time.x += dt * speed.x * k;
    time.y += dt * speed.y * k;
    time.z += dt * speed.z * k;
    // speed sets the height as well as the pace: amount 2, speed 3 and a 1 peak at 6, while k
    // changes only the pace.
    result = Engine::Vector3(amount.x * speed.x * std::sin(time.x), amount.y * speed.y * std::sin(time.y),
                             amount.z * speed.z * std::sin(time.z)) *
             a;
}

void WaveModifier::OnFrame() {
    const float dt = Engine::Time::Delta();
    position.Step(speed, amount, dt);
    rotation.Step(speed, amount, dt);
}

}  // namespace Quenra::Vexhold::Animation
