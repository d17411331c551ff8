/*
 * Keeps the listener filter settings within range for whoever reads them. The checks sit in the
 * getters as well as the cut-off setters, because Fields hands the raw members to its visitor and
 * can bypass a setter.
 */
#include "engine/audio/AudioFilters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::AudioLowPassFilter)
ENGINE_COMPONENT(Engine::AudioHighPassFilter)
ENGINE_COMPONENT(Engine::AudioReverbFilter)

namespace Engine {

namespace {

constexpr float kMinCutoff = 10.0f;     // Hz
constexpr float kMaxCutoff = 22000.0f;  // Hz

// A cut-off in range; a value that is not a number gives `fallback` (the filter's open value).
float ClampCutoff(float hertz, float fallback) {
    // NaN is tested first because std::clamp would pass it through; infinities clamp to the
    // nearest limit.
    return std::isnan(hertz) ? fallback : std::clamp(hertz, kMinCutoff, kMaxCutoff);
}

}  // namespace

float AudioLowPassFilter::CutoffFrequency() const {
    return ClampCutoff(cutoffFrequency, kMaxCutoff);
}

void AudioLowPassFilter::SetCutoffFrequency(float hertz) {
    cutoffFrequency = ClampCutoff(hertz, kMaxCutoff);
}

float AudioHighPassFilter::CutoffFrequency() const {
    return ClampCutoff(cutoffFrequency, kMinCutoff);
}

void AudioHighPassFilter::SetCutoffFrequency(float hertz) {
    cutoffFrequency = ClampCutoff(hertz, kMinCutoff);
}

// SetReverbPreset stores its value unchecked, so the range test happens here. It relies on
// Psychotic being the highest preset value.
AudioReverbPreset AudioReverbFilter::ReverbPreset() const {
    const int value = static_cast<int>(reverbPreset);
    return value >= 0 && value <= static_cast<int>(AudioReverbPreset::Psychotic) ? reverbPreset
                                                                                 : AudioReverbPreset::Off;
}

}  // namespace Engine
