#pragma once
// One running camera shake: two-dimensional Perlin noise scaled by a magnitude and a fade factor that
// rises over the fade-in time and falls over the fade-out time. A CameraShaker evaluates it twice per frame
// (position, then rotation), and every Result() advances the noise and the fade by the frame time, so a
// shake's effective fade times are half the stated ones.
//
// Forms:
// - (magnitude, roughness): sustained, no output until BeginFade starts its fade-in; it then holds.
// - (magnitude, roughness, fadeIn, fadeOut): a one-off shake; with a fade-in it starts at 0 and starts
//   fading out the moment it reaches full strength, without one it starts at full strength and fades out.
//   A fade-out of 0 after a fade-in holds at full strength; with both fades 0 the shake ends on its first
//   evaluation (no division by the zero fade time).

#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

enum class CameraShakeState { FadingIn = 0, FadingOut = 1, Sustained = 2, Inactive = 3 };

class CameraShakeProfile {
public:
    CameraShakeProfile(float magnitude, float roughness);
    CameraShakeProfile(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

    // This evaluation's noise sample x Magnitude x fade factor; advances the fade and the noise position by
    // the frame time. The fade factor is not clamped: it may overshoot 1 or drop below 0 by one step.
    Engine::Vector3 Result();
    // The same evaluation times `influence`, component by component (equal to Scale(Result(), influence)),
    // sampling the noise only for the components that can come out non-zero: a zero influence, magnitude
    // or fade factor needs no sample. The shaker's shakes have no position influence, so this halves the
    // noise it samples.
    Engine::Vector3 Result(const Engine::Vector3& influence);
    // Starts a sustained fade-in over `fadeInTime` seconds (0: full strength at once) and clears the
    // fade-out.
    void BeginFade(float fadeInTime);
    CameraShakeState State() const;

    float FadeTime() const { return fadeTime; }
    float Tick() const { return tick; }
    bool Sustain() const { return sustain; }

    // Strength and speed of the noise.
    float Magnitude;
    float Roughness;
    // Influence of the noise on position (units) and rotation (degrees); the shaker replaces both.
    Engine::Vector3 Position{0.01f, 0.01f, 0.01f};
    Engine::Vector3 Rotation{10.0f, 10.0f, 10.0f};
    // Removed from its shaker once inactive.
    bool EndOnInactive = true;

private:
    float fadeOutDuration = 0;  // seconds
    float fadeInDuration = 0;   // seconds
    bool sustain = false;       // holding (fading in or sustained) rather than fading out
    float fadeTime = 0;         // current strength factor
    float tick = 0;             // noise position: a random whole number from -100 to 99 at the start

    // Advances the fade and the noise position by the frame time.
    void Advance();
};

}  // namespace Quenra::Vexhold
