#pragma once
// An audio clip: interleaved sample frames at a sample rate, loaded from a WAV file under assets/
// ("Sounds/UI/Click" -> assets/Sounds/UI/Click.wav) or made in code. Samples are kept in the form they were
// given: 32-bit float in -1..1, or signed 16-bit. A clip never changes after it is made, so the backends
// may upload it once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace Engine {

enum class AudioSampleFormat { Float32, Int16 };

class AudioClip : public Asset {
public:
    // Interleaved samples: frame f, channel c is samples[f * channels + c]. A trailing partial frame is
    // dropped. A channel count below 1 or a sample rate below 1 logs an error and gives an empty mono clip
    // at 44100 Hz.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int frequency);
    // A silent clip lasting `seconds` (rounded to whole frames); handy where only the length matters.
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int channels = 1,
                                             int frequency = 22050);

    // Playing length at pitch 1, in seconds: Frames() / Frequency().
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(frames) / frequency; }
    // Sample rate in Hz.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    // Sample frames (samples per channel).
    int Frames() const { return frames; }
    AudioSampleFormat Format() const { return format; }

    // The samples in their stored form; the other vector is empty.
    const std::vector<float>& FloatSamples() const { return floatSamples; }
    const std::vector<std::int16_t>& Int16Samples() const { return int16Samples; }
    // Sample `index` of the interleaved data as a float in -1..1 (0 outside the data).
    float SampleAt(int index) const;

private:
    void Validate();

    AudioSampleFormat format = AudioSampleFormat::Float32;
    int channels = 1;
    int frequency = 44100;
    int frames = 0;
    std::vector<float> floatSamples;
    std::vector<std::int16_t> int16Samples;
};

}  // namespace Engine
