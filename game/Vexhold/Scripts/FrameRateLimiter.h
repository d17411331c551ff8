#pragma once
// Holds the application's target frame rate at an authored value: every frame it writes `frameRate`,
// overriding whatever the start-up code or the settings file set, for as long as a scene holds it.

#include "engine/core/Component.h"

namespace Quenra::Vexhold {

class FrameRateLimiter : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("frameRate", frameRate);
    }

    int FrameRate() const { return frameRate; }
    void SetFrameRate(int value) { frameRate = value; }

protected:
    void OnFrame() override;

private:
    // Authored.
    int frameRate = 60;  // frames per second
};

}  // namespace Quenra::Vexhold
