/*
 * Measures and displays on two separate clocks: frames are counted against real time, while the
 * label is refreshed against game time. The label therefore repeats the last finished measurement
 * until the next period closes.
 */
#include "Vexhold/Scripts/UI/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::UI::FPSCounter)

namespace Quenra::Vexhold::UI {

void FPSCounter::OnFirstFrame() {
    text = Engine::Ref<Engine::Text>(Owner()->GetComponent<Engine::Text>());
    FPSPeriod = Engine::Time::RealtimeSinceStartup() + FPSMeasurePeriod;
}

void FPSCounter::OnFrame() {
    ++FPSAccumulator;
    if (Engine::Time::RealtimeSinceStartup() > FPSPeriod) {
        // 31 frames counted in a 0.5 s period give a rate of 62.
        framerate = std::trunc(static_cast<float>(FPSAccumulator) / FPSMeasurePeriod);
        FPSAccumulator = 0;
        FPSPeriod += FPSMeasurePeriod;
    }
    const float now = Engine::Time::Now();
    if (now < nextUpdate) return;
    // An updateInterval of 10 puts the next refresh 0.1 s ahead; zero or less refreshes every
    // frame and avoids dividing by zero.
    nextUpdate = updateInterval > 0.0f ? now + 1.0f / updateInterval : now;
    if (Engine::Text* label = text.Get()) {
        label->SetText("<color=#" + labelColor.ToHexRGB() + ">FPS: <color=#" + countColor.ToHexRGB() + ">" +
                       std::to_string(static_cast<int>(framerate)));
    }
}

}  // namespace Quenra::Vexhold::UI
