/*
 * Keeps a ring buffer of per-frame rates and writes their rounded mean into a text template on
 * every frame. OnCreate must run first: it saves the template before the label is overwritten and
 * gives the buffer the size that OnFrame indexes into.
 */
#include "GameAssets/Scripts/UI/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Morvent::UI::FPSCounter)

namespace Morvent::UI {

namespace {

// `format` with every "{0}" replaced by `number`.
std::string Substitute(const std::string& format, int number) {
    static constexpr std::string_view placeholder = "{0}";
    const std::string value = std::to_string(number);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, from)) {
        out.append(format, from, at - from);
        out += value;
        // Continues behind the placeholder in the source text. For "FPS: {0}" and 60, the match is
        // at 5, "FPS: " and "60" are written, and the search resumes at 8, the end.
        from = at + placeholder.size();
    }
    // Copies the rest; a format without a placeholder comes out unchanged.
    out.append(format, from, std::string::npos);
    return out;
}

}  // namespace

void FPSCounter::OnCreate() {
    if (Engine::Text* label = valueText.Get()) format = label->GetText();
    // A count below 1 would leave no slot to write.
    fpsBuffer.assign(static_cast<std::size_t>(averageSampleCount > 0 ? averageSampleCount : 1), 0.0f);
    bufferIndex = 0;
}

void FPSCounter::OnFrame() {
    const float frameSeconds = Engine::Time::UnscaledDelta();
    // A frame of no duration has no rate; it is not sampled.
    if (frameSeconds > 0.0f) {
        fpsBuffer[static_cast<std::size_t>(bufferIndex)] = 1.0f / frameSeconds;
        // Wraps round to the oldest sample: with 30 slots, 29 is followed by 0.
        if (++bufferIndex >= static_cast<int>(fpsBuffer.size())) bufferIndex = 0;
    }
    if (Engine::Text* label = valueText.Get()) {
        label->SetText(Substitute(format, Engine::Mathf::RoundToInt(Average())));
    }
}

float FPSCounter::Average() const {
    float sum = 0.0f;
    int count = 0;
    for (float sample : fpsBuffer) {
        if (sample > 0.0f) {
            sum += sample;
            ++count;
        }
    }
    // A mean of rates: frames of 0.01 s and 0.04 s give (100 + 25) / 2 = 62.5.
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

}  // namespace Morvent::UI
