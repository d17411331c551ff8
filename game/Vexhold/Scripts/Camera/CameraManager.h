#pragma once
// The local player's camera effects. Declared here with the two operations the bodies and items call;
// the camera effects (field of view, lean, recoil, head-bob, shakes) complete this component.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class CameraManager : public Engine::Component {
public:
    // Shakes the cameras with `strength` (a hit on the player's body).
    void ShakeCameras(float strength);
    // Returns the fields of view toward their defaults at `speed` (10 when an item is dropped: at once).
    void ResetFieldOfView(float speed);

    // Not saved: how often each was asked for (the effects themselves arrive with the camera code).
    int shakeRequests = 0;
    int resetFieldOfViewRequests = 0;
};

}  // namespace Quenra::Vexhold
