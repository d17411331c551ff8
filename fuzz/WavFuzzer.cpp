// The WAV decoder on any bytes: it never reads past the input nor crashes, and a decoded clip is
// consistent (channels 1 to 8, a positive frequency, whole frames of samples).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::string error;
    const std::shared_ptr<Engine::AudioClip> clip = Engine::DecodeWav(std::span(data, size), "fuzz", error);
    if (!clip) {
        FUZZ_CHECK(!error.empty(), "a refused file says why");
        return 0;
    }
    FUZZ_CHECK(clip->Channels() >= 1 && clip->Channels() <= 8, "1 to 8 channels");
    FUZZ_CHECK(clip->Frequency() > 0, "a positive frequency");
    const std::size_t samples = clip->FloatSamples().size() + clip->Int16Samples().size();
    FUZZ_CHECK(
        samples == static_cast<std::size_t>(clip->Frames()) * static_cast<std::size_t>(clip->Channels()),
        "whole frames of samples");
    return 0;
}
