#pragma once
// Reading and writing RIFF/WAVE files. Reads integer PCM of 8, 16, 24 and 32 bits and IEEE float of 32
// and 64 bits (also inside the extensible header), 1 to 8 channels; 8- and 16-bit data stay 16-bit
// integers, the rest become floats. Writes 16-bit PCM. Every size in the file is checked against the data
// actually present, so a damaged file gives an error, never a read past its end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Decodes the bytes of a WAV file into a clip named `name`. On failure returns nullptr with `error` set to a
// short reason ("no data chunk"). A data chunk that claims more bytes than the file holds is cut to the
// whole frames present (files written by streaming tools leave the size unset).
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                     std::string& error);

// Reads and decodes the file at `path`; the clip is named after the file without extension. nullptr with
// `error` set when the file is missing, unreadable or not a WAV file this reader knows.
std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& path, std::string& error);

// 16-bit PCM WAV bytes of interleaved float samples (clamped to -1..1) or of a clip.
std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels, int frequency);
std::vector<std::uint8_t> EncodeWav16(const AudioClip& clip);

// Writes `bytes` to `path` atomically (a reader never sees half a file); the folder must exist. Logs and
// returns false on failure.
bool WriteWavFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace Engine
