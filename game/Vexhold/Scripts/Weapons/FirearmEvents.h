#pragma once
// The firearm's scene-bound callbacks.
// - OnFire: every frame in which the firearm is firing, right after that frame's gated shot attempt,
//   whether or not a shot left the gun.
// - OnReload: when a reload starts.
// - OnFireModeChange: when Selective mode toggles.

#include "Vexhold/Scripts/CallbackFunctions/SceneCallback.h"

namespace Quenra::Vexhold {

struct FirearmEvents {
    template <class V>
    void Fields(V& v) {
        v("OnFire", OnFire);
        v("OnReload", OnReload);
        v("OnFireModeChange", OnFireModeChange);
    }

    SceneCallback OnFire;
    SceneCallback OnReload;
    SceneCallback OnFireModeChange;
};

}  // namespace Quenra::Vexhold
