/*
 * Adds up the running shakes every frame and writes the result to the object's local pose. The
 * Shake overloads only append to a shared list; OnFrame evaluates its entries and drops finished
 * ones.
 */
#include "Vexhold/Scripts/Camera/CameraShaker.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Quenra::Vexhold::CameraShaker)

namespace Quenra::Vexhold {

CameraShaker::ProfilePtr CameraShaker::Add(ProfilePtr shake, bool copyInfluences) {
    if (shake == nullptr) return nullptr;
    // Shakes built from numbers take this shaker's influences; a profile passed in by the caller
    // keeps its own.
    if (copyInfluences) {
        shake->Position = position;
        shake->Rotation = rotation;
    }
    profiles.push_back(shake);
    return shake;
}

CameraShaker::ProfilePtr CameraShaker::Shake(ProfilePtr shake) {
    return Add(std::move(shake), false);
}

CameraShaker::ProfilePtr CameraShaker::Shake(float magnitude, float roughness, float fadeInTime) {
    auto shake = std::make_shared<CameraShakeProfile>(magnitude, roughness);
    // Without this call the fade factor would stay at 0 and the shake would hold silently.
    shake->BeginFade(fadeInTime);
    return Add(std::move(shake), true);
}

CameraShaker::ProfilePtr CameraShaker::Shake(float magnitude, float roughness, float fadeInTime,
                                             float fadeOutTime) {
    return Add(std::make_shared<CameraShakeProfile>(magnitude, roughness, fadeInTime, fadeOutTime), true);
}

void CameraShaker::OnFirstFrame() {
    updateTransform = true;
    defaultPosition = GetTransform()->LocalPosition();
    defaultRotation = GetTransform()->LocalEulerAngles();
}

void CameraShaker::OnFrame() {
    currentShakePosition = Engine::Vector3::Zero();
    currentShakeRotation = Engine::Vector3::Zero();
    // No increment here: erasing moves the next shake into slot i, which must be visited too.
    for (std::size_t i = 0; i < profiles.size();) {
        CameraShakeProfile& shake = *profiles[i];
        if (shake.State() == CameraShakeState::Inactive) {
            // A shake kept while inactive adds nothing, but BeginFade can start it again.
            if (shake.EndOnInactive) {
                profiles.erase(profiles.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        } else {
            // Both calls advance the fade: at 0.02 s frames a 0.2 s fade-in gains 0.1 twice,
            // finishing in about five frames.
            currentShakePosition += shake.Result(shake.Position);
            currentShakeRotation += shake.Result(shake.Rotation);
        }
        ++i;
    }
    if (updateTransform) {
        GetTransform()->SetLocalPosition(ResultPosition());
        GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(ResultRotation()));
    }
}

}  // namespace Quenra::Vexhold
