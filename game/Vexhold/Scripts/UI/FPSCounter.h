#pragma once
// The framework's frame-rate label: it counts frames over periods of 0.5 s of real time and shows
// "FPS: {rate}" in its two colours at most updateInterval times per second of game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace Quenra::Vexhold::UI {

class FPSCounter : public Engine::Component {
public:
    static constexpr float FPSMeasurePeriod = 0.5f;  // seconds of real time

    template <class V>
    void Fields(V& v) {
        v("updateInterval", updateInterval);
        v("labelColor", labelColor);
        v("countColor", countColor);
    }

    float Framerate() const { return framerate; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Authored.
    float updateInterval = 10.0f;  // label refreshes per second
    Engine::Color labelColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color countColor = Engine::Color::White();

    // Runtime.
    float framerate = 0.0f;
    Engine::Ref<Engine::Text> text;
    int FPSAccumulator = 0;
    float FPSPeriod = 0.0f;   // real time at which the period ends
    float nextUpdate = 0.0f;  // game time of the next refresh
};

}  // namespace Quenra::Vexhold::UI
