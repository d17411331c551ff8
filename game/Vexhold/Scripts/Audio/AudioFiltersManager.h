#pragma once
// Eases the listener's high-pass and low-pass filters toward target cut-offs and sets its reverb preset.
// It sits on the object of the scene's audio listener; explosions muffle hearing through it.
//
// Before its first frame it adds the filters its switches ask for to its own object, opened fully (high-pass
// 10 Hz, low-pass 22000 Hz, reverb off). Every frame each switched-on filter moves toward its target by the
// fraction clamp01(factor) of the distance: the factor is per frame, not per second, so 1 jumps to the
// target and 0 holds the cut-off.

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Quenra::Vexhold {

class AudioFiltersManager : public Engine::Component {
public:
    static constexpr float kOpenHighPass = 10.0f;    // Hz
    static constexpr float kOpenLowPass = 22000.0f;  // Hz

    template <class V>
    void Fields(V& v) {
        v("HighPass", HighPass);
        v("LowPass", LowPass);
        v("Reverb", Reverb);
        v("highPassCutoffFrequency", highPassCutoffFrequency);
        v("hightPassLerpTime", hightPassLerpTime);
        v("lowPassCutoffFrequency", lowPassCutoffFrequency);
        v("lowPassLerpTime", lowPassLerpTime);
    }

    // Which filters to add (authored).
    bool HighPass = false;
    bool LowPass = false;
    bool Reverb = false;

    // The filters added before the first frame; empty before then or when switched off.
    Engine::AudioHighPassFilter* HighPassFilter() const { return highPassFilter.Get(); }
    void SetHighPassFilter(Engine::AudioHighPassFilter* filter) { highPassFilter = filter; }
    Engine::AudioLowPassFilter* LowPassFilter() const { return lowPassFilter.Get(); }
    void SetLowPassFilter(Engine::AudioLowPassFilter* filter) { lowPassFilter = filter; }
    Engine::AudioReverbFilter* ReverbFilter() const { return reverbFilter.Get(); }
    void SetReverbFilter(Engine::AudioReverbFilter* filter) { reverbFilter = filter; }

    float HighPassTarget() const { return highPassCutoffFrequency; }
    float HighPassFactor() const { return hightPassLerpTime; }
    float LowPassTarget() const { return lowPassCutoffFrequency; }
    float LowPassFactor() const { return lowPassLerpTime; }

    // Targets in Hz; `time` is the per-frame factor toward them.
    void SetHightPass(float cutoffFrequency, float time);
    void ResetHighPass(float time);
    // After `delay` seconds of game time.
    void ResetHighPass(float time, float delay);
    void SetLowPass(float cutoffFrequency, float time);
    void ResetLowPass(float time);
    void ResetLowPass(float time, float delay);
    // At once.
    void SetReverp(Engine::AudioReverbPreset preset);
    void ResetReverp();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Routine ResetHighPassLater(float time, float delay);
    Engine::Routine ResetLowPassLater(float time, float delay);

    // Authored initial values, then the current targets.
    float highPassCutoffFrequency = kOpenHighPass;  // Hz
    float hightPassLerpTime = 1.0f;                 // fraction per frame
    float lowPassCutoffFrequency = kOpenLowPass;    // Hz
    float lowPassLerpTime = 1.0f;                   // fraction per frame

    // Runtime.
    Engine::Ref<Engine::AudioHighPassFilter> highPassFilter;
    Engine::Ref<Engine::AudioLowPassFilter> lowPassFilter;
    Engine::Ref<Engine::AudioReverbFilter> reverbFilter;
};

}  // namespace Quenra::Vexhold
