#pragma once
// The ears of the scene. Of several enabled listeners on active objects, the one enabled last hears and the
// others are silent, so a camera that switches its listener on (the death camera) takes over, and the
// previous one hears again once it is switched off. With no listener nothing is heard (sources still play
// and keep their time).
//
// The listener's filters are components on its object (AudioFilters.h); the listener's pose and filters
// are sent to the backend at every audio update.

#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    AudioListener() { SkipFrameCalls(); }

    // The hearing listener of the running world, or nullptr (none enabled, or no world runs).
    static AudioListener* Hearing();
    bool IsHearing() const { return Hearing() == this; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
