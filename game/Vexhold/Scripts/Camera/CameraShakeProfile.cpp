/*
 * Produces one shake as Perlin noise scaled by magnitude and a fade level. Result both samples and
 * advances the shake, so calling it more than once per frame speeds it up; State only reads.
 */
#include "Vexhold/Scripts/Camera/CameraShakeProfile.h"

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

Engine::Vector3 CameraShakeProfile::Result() {
    const float dt = Engine::Time::Delta();
    // Subtracting 0.5 centres the noise so the shake swings both ways.
    noise = {Engine::Mathf::PerlinNoise(tick, 0) - 0.5f, Engine::Mathf::PerlinNoise(0, tick) - 0.5f,
             Engine::Mathf::PerlinNoise(tick, tick) - 0.5f};

    if (fadeInDuration > 0 && sustain) {
        // With a 0.2 s fade-in and 0.02 s frames the level rises by 0.1 per call; once full, the
        // next call starts the fade-out.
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
    // Noise also slows as the level falls, so the shake calms while shrinking.
    tick += sustain ? dt * Roughness : dt * Roughness * fadeTime;
    return noise * Magnitude * fadeTime;
}

}  // namespace Quenra::Vexhold
