#include "Vexhold/Scripts/Camera/CameraManager.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::CameraManager)

namespace Quenra::Vexhold {

void CameraManager::ShakeCameras(float /*strength*/) {
    ++shakeRequests;
}

void CameraManager::ResetFieldOfView(float /*speed*/) {
    ++resetFieldOfViewRequests;
}

}  // namespace Quenra::Vexhold
