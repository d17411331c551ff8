/*
 * Holds a target cut-off and a factor for each of two filters and moves the filters there a step
 * per frame. The setters and resets only store those numbers, so a change is heard once OnFrame
 * runs, and the latest call wins. Reverb has no target and is written straight to its filter.
 */
#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::AudioFiltersManager)

namespace Quenra::Vexhold {

namespace {

template <class Filter>
void Ease(Filter* filter, float target, float factor) {
    if (!filter) return;
    const float cutoff = filter->CutoffFrequency();
    if (cutoff == target) return;
    // Each step covers a share of what is left: from 22000 to 5000 at factor 0.5 the cut-off goes
    // 13500, 9250, 7125. The clamp keeps a factor above 1 from overshooting and a negative one
    // from moving away.
    filter->SetCutoffFrequency(cutoff + (target - cutoff) * std::clamp(factor, 0.0f, 1.0f));
}

}  // namespace

void AudioFiltersManager::OnFirstFrame() {
    // The switches add filters only here. One turned on later finds no filter to ease unless a
    // setter supplies it.
    if (HighPass) {
        highPassFilter = Owner()->AddComponent<Engine::AudioHighPassFilter>();
        highPassFilter->SetCutoffFrequency(kOpenHighPass);
    }
    if (LowPass) {
        lowPassFilter = Owner()->AddComponent<Engine::AudioLowPassFilter>();
        lowPassFilter->SetCutoffFrequency(kOpenLowPass);
    }
    if (Reverb) {
        reverbFilter = Owner()->AddComponent<Engine::AudioReverbFilter>();
        reverbFilter->SetReverbPreset(Engine::AudioReverbPreset::Off);
    }
}

void AudioFiltersManager::OnFrame() {
    // Turning a switch off later freezes the cut-off where it is; the filter stays attached.
    if (HighPass) Ease(highPassFilter.Get(), highPassCutoffFrequency, hightPassLerpTime);
    if (LowPass) Ease(lowPassFilter.Get(), lowPassCutoffFrequency, lowPassLerpTime);
}

void AudioFiltersManager::SetHightPass(float cutoffFrequency, float time) {
    highPassCutoffFrequency = cutoffFrequency;
    hightPassLerpTime = time;
}

void AudioFiltersManager::ResetHighPass(float time) {
    SetHightPass(kOpenHighPass, time);
}

void AudioFiltersManager::ResetHighPass(float time, float delay) {
    Engine::StartRoutine(this, ResetHighPassLater(time, delay));
}

void AudioFiltersManager::SetLowPass(float cutoffFrequency, float time) {
    lowPassCutoffFrequency = cutoffFrequency;
    lowPassLerpTime = time;
}

void AudioFiltersManager::ResetLowPass(float time) {
    SetLowPass(kOpenLowPass, time);
}

void AudioFiltersManager::ResetLowPass(float time, float delay) {
    Engine::StartRoutine(this, ResetLowPassLater(time, delay));
}

void AudioFiltersManager::SetReverp(Engine::AudioReverbPreset preset) {
    // Without a filter the preset is dropped, not kept for later, unlike the cut-off targets.
    if (Engine::AudioReverbFilter* filter = reverbFilter.Get()) filter->SetReverbPreset(preset);
}

void AudioFiltersManager::ResetReverp() {
    SetReverp(Engine::AudioReverbPreset::Off);
}

Engine::Routine AudioFiltersManager::ResetHighPassLater(float time, float delay) {
    // A new target set during the wait does not cancel the reset, which still replaces it when the
    // delay ends.
    co_await Engine::Wait::Seconds(delay);
    ResetHighPass(time);
}

Engine::Routine AudioFiltersManager::ResetLowPassLater(float time, float delay) {
    co_await Engine::Wait::Seconds(delay);
    ResetLowPass(time);
}

}  // namespace Quenra::Vexhold
