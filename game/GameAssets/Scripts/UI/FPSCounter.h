#pragma once
// The frame-rate display: the average frames per second over the last `averageSampleCount` frames, on
// unscaled time, written into its label every frame. The label's authored text is the format: "{0}"
// marks where the number goes ("FPS: {0}"). Frames not yet sampled do not count, so the first frames
// average only what they have.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/ui/Text.h"

namespace Morvent::UI {

class FPSCounter : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("valueText", valueText);
        v("averageSampleCount", averageSampleCount);
    }

    // Authored.
    Engine::Ref<Engine::Text> valueText;
    int averageSampleCount = 30;  // frames averaged; at least 1 is used

    // The average of the sampled frames in frames per second, 0 before the first sample.
    float Average() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Runtime.
    std::string format;            // the label's text at creation
    std::vector<float> fpsBuffer;  // frames per second of the last frames; 0 = not sampled
    int bufferIndex = 0;           // the slot written next
};

}  // namespace Morvent::UI
