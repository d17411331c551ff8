#pragma once
// Filters of what the listener hears, as components on the hearing listener's object. A filter that is
// missing, disabled or on another object has no effect. Changes apply from the next audio update. Sources
// that bypass listener effects are not filtered.

#include "engine/audio/AudioSettings.h"
#include "engine/core/Component.h"

namespace Engine {

// Lets frequencies below the cut-off through. 22000 Hz is open (no audible effect).
class AudioLowPassFilter : public Component {
public:
    AudioLowPassFilter() { SkipFrameCalls(); }

    // Hz, 10..22000.
    float CutoffFrequency() const;
    void SetCutoffFrequency(float hertz);

    template <class V>
    void Fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
    }

private:
    float cutoffFrequency = 22000.0f;  // Hz
};

// Lets frequencies above the cut-off through. 10 Hz is open (no audible effect).
class AudioHighPassFilter : public Component {
public:
    AudioHighPassFilter() { SkipFrameCalls(); }

    // Hz, 10..22000.
    float CutoffFrequency() const;
    void SetCutoffFrequency(float hertz);

    template <class V>
    void Fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
    }

private:
    float cutoffFrequency = 10.0f;  // Hz
};

// Adds the reverberation of a room preset. Off adds none.
class AudioReverbFilter : public Component {
public:
    AudioReverbFilter() { SkipFrameCalls(); }

    // Values outside the enumeration read as Off.
    AudioReverbPreset ReverbPreset() const;
    void SetReverbPreset(AudioReverbPreset value) { reverbPreset = value; }

    template <class V>
    void Fields(V& v) {
        v("reverbPreset", reverbPreset);
    }

private:
    AudioReverbPreset reverbPreset = AudioReverbPreset::Off;
};

}  // namespace Engine
