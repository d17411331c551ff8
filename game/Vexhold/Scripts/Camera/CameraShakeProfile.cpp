#include "Vexhold/Scripts/Camera/CameraShakeProfile.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quenra::Vexhold {

namespace {

// A random starting point in the noise keeps shakes from all following the same path.
float RandomTick() {
    return static_cast<float>(Engine::Random::Range(-100, 100));
}

}  // namespace

CameraShakeProfile::CameraShakeProfile(float magnitude, float roughness)
    : Magnitude(magnitude), Roughness(roughness), sustain(true), fadeTime(0), tick(RandomTick()) {}

CameraShakeProfile::CameraShakeProfile(float magnitude, float roughness, float fadeInTime, float fadeOutTime)
    : Magnitude(magnitude),
      Roughness(roughness),
      fadeOutDuration(fadeOutTime),
      fadeInDuration(fadeInTime),
      sustain(fadeInTime > 0),
      fadeTime(fadeInTime > 0 ? 0.0f : 1.0f),
      tick(RandomTick()) {}

// Clearing the fade-out keeps Result from leaving the sustained phase by itself.
void CameraShakeProfile::BeginFade(float fadeInTime) {
    if (fadeInTime == 0) fadeTime = 1;
    fadeInDuration = fadeInTime;
    fadeOutDuration = 0;
    sustain = true;
}

CameraShakeState CameraShakeProfile::State() const {
    if (fadeTime < 1 && sustain && fadeInDuration > 0) return CameraShakeState::FadingIn;
    if (!sustain && fadeTime > 0) return CameraShakeState::FadingOut;
    if (fadeTime > 0 || sustain) return CameraShakeState::Sustained;
    return CameraShakeState::Inactive;
}

void CameraShakeProfile::Advance() {
    const float dt = Engine::Time::Delta();
    if (fadeInDuration > 0 && sustain) {
        if (fadeTime < 1) {
            fadeTime += dt / fadeInDuration;
        } else if (fadeOutDuration > 0) {
            sustain = false;
        }
    }
    if (!sustain) {
        // A zero fade-out ends the shake at once instead of dividing by zero.
        fadeTime = fadeOutDuration > 0 ? fadeTime - dt / fadeOutDuration : 0.0f;
    }
    tick += sustain ? dt * Roughness : dt * Roughness * fadeTime;
}

Engine::Vector3 CameraShakeProfile::Result() {
    // The noise is taken where the evaluation starts, before the advance moves the noise position.
    const float at = tick;
    Advance();
    const Engine::Vector3 noise{Engine::Mathf::PerlinNoise(at, 0) - 0.5f,
                                Engine::Mathf::PerlinNoise(0, at) - 0.5f,
                                Engine::Mathf::PerlinNoise(at, at) - 0.5f};
    return noise * Magnitude * fadeTime;
}

Engine::Vector3 CameraShakeProfile::Result(const Engine::Vector3& influence) {
    const float at = tick;
    Advance();
    // A noise sample lies within [-0.5, 0.5], so with a bounded magnitude and fade factor its product is
    // finite, and a zero factor anywhere makes the component zero whatever the sample. Unbounded or NaN
    // factors (and infinite influences) are sampled as they are, keeping their NaN and infinite results.
    const bool bounded = std::fabs(Magnitude) < 1e18f && std::fabs(fadeTime) < 1e18f;
    const bool silent = bounded && (Magnitude == 0.0f || fadeTime == 0.0f);
    const auto component = [&](float weight, float x, float y) {
        if (bounded && std::isfinite(weight) && (weight == 0.0f || silent)) return 0.0f;
        return (Engine::Mathf::PerlinNoise(x, y) - 0.5f) * Magnitude * fadeTime * weight;
    };
    return {component(influence.x, at, 0), component(influence.y, 0, at), component(influence.z, at, at)};
}

}  // namespace Quenra::Vexhold
