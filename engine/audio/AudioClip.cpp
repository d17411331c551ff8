/*
 * Builds audio clips from samples given in code or read from WAV files, and brings them into a
 * consistent state before anyone sees them. The factories end in one of two constructors, and both
 * run Validate, which repairs bad parameters, derives the frame count and trims the samples. After
 * that nothing here changes the clip, and SampleAt reads either storage form on one common scale.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

// Clips load from ".wav" files under the assets folder ("Sounds/UI/Click" -> Sounds/UI/Click.wav).
[[maybe_unused]] const bool wavRegistered = [] {
    // Runs during static initialization; the constant exists only to give the lambda a moment to
    // run.
    Resources::RegisterMediaAsset(
        typeid(AudioClip), {".wav"},
        [](const std::string& /*path*/, const std::string& filePath,
           std::string& error) -> std::shared_ptr<Asset> { return LoadWavFile(filePath, error); });
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : format(AudioSampleFormat::Float32),
      channels(channels),
      frequency(frequency),
      floatSamples(std::move(samples)) {
    SetName(std::move(name));
    Validate();
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : format(AudioSampleFormat::Int16),
      channels(channels),
      frequency(frequency),
      int16Samples(std::move(samples)) {
    SetName(std::move(name));
    Validate();
}

// Keeps the rule that the active vector holds exactly frames * channels samples and the other is
// empty. Seven stereo samples give 7 / 2 = 3 frames, and the seventh sample is cut off.
void AudioClip::Validate() {
    if (channels < 1 || frequency < 1) {
        Log::Error("Audio clip '" + Name() + "' has " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) +
                   " Hz: it needs at least one channel and a positive sample rate, " +
                   "so it is left empty.");
        // Repaired before the division by the channel count below; LengthSeconds later divides by
        // the rate.
        channels = 1;
        frequency = 44100;
        floatSamples.clear();
        int16Samples.clear();
    }
    const size_t count = format == AudioSampleFormat::Float32 ? floatSamples.size() : int16Samples.size();
    const size_t whole = count / static_cast<size_t>(channels);
    frames = static_cast<int>(whole);
    floatSamples.resize(format == AudioSampleFormat::Float32 ? whole * channels : 0);
    int16Samples.resize(format == AudioSampleFormat::Int16 ? whole * channels : 0);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int channels, int frequency) {
    // NaN, infinite and negative lengths become 0. At the default rate 0.5 seconds gives 11025
    // frames.
    const double wanted = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    const size_t frameCount = static_cast<size_t>(std::llround(wanted * (frequency > 0 ? frequency : 1)));
    const size_t perFrame = channels > 0 ? static_cast<size_t>(channels) : 1;
    // The channel count and rate go on unrepaired, so that Validate reports bad ones.
    return FromInt16(std::move(name), std::vector<std::int16_t>(frameCount * perFrame, 0), channels,
                     frequency);
}

float AudioClip::SampleAt(int index) const {
    if (index < 0) return 0;
    const size_t i = static_cast<size_t>(index);
    if (format == AudioSampleFormat::Float32) return i < floatSamples.size() ? floatSamples[i] : 0.0f;
    // Dividing by 32768 maps -32768 to exactly -1, while the largest sample, 32767, stays just
    // below 1.
    return i < int16Samples.size() ? static_cast<float>(int16Samples[i]) / 32768.0f : 0.0f;
}

}  // namespace Engine
