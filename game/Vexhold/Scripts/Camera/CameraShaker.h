#pragma once
// Sums any number of running camera shakes into the local pose of its own object, which sits in the camera
// hierarchy below the camera effects. Before the first frame it remembers the object's local position and
// Euler angles as the rest pose; every frame it adds each running shake's position and rotation samples
// (component-wise times the shake's influences) to that rest pose and, while awake, writes the result.
// Inactive shakes are removed when their EndOnInactive is set, and kept at zero output otherwise.
//
// Shake(magnitude, roughness, fadeIn, fadeOut) is the one-off form the camera effects and the weapon's
// holding tremor use; the sustained form and Shake(profile) have no caller in the game.

#include <memory>
#include <vector>

#include "Vexhold/Scripts/Camera/CameraShakeProfile.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class CameraShaker : public Engine::Component {
public:
    using ProfilePtr = std::shared_ptr<CameraShakeProfile>;

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("rotation", rotation);
    }

    // Adds `shake` as it is and returns it.
    ProfilePtr Shake(ProfilePtr shake);
    // Adds a sustained shake that fades in over `fadeInTime` seconds and then holds.
    ProfilePtr Shake(float magnitude, float roughness, float fadeInTime);
    // Adds a one-off shake.
    ProfilePtr Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    void WakeUp() { updateTransform = true; }
    void Sleep() { updateTransform = false; }

    Engine::Vector3 ResultPosition() const { return currentShakePosition + defaultPosition; }
    Engine::Vector3 ResultRotation() const { return currentShakeRotation + defaultRotation; }
    const std::vector<ProfilePtr>& Profiles() const { return profiles; }

    // Authored: influences given to every new shake (units, degrees).
    Engine::Vector3 position;
    Engine::Vector3 rotation{5.0f, 5.0f, 6.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    ProfilePtr Add(ProfilePtr shake, bool copyInfluences);

    // Runtime.
    Engine::Vector3 defaultPosition;  // rest pose: local position before the first frame
    Engine::Vector3 defaultRotation;  // rest pose: local Euler angles before the first frame, degrees
    Engine::Vector3 currentShakePosition;
    Engine::Vector3 currentShakeRotation;
    std::vector<ProfilePtr> profiles;  // running shakes, oldest first
    bool updateTransform = false;
};

}  // namespace Quenra::Vexhold
