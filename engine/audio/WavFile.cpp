/*
 * Converts between WAV bytes and audio clips. Decoding walks the RIFF chunks, needs a valid format
 * chunk before the data chunk, and keeps PCM of up to 16 bits as integers while wider or
 * floating-point samples become floats. Encoding writes a 44-byte header followed by 16-bit
 * samples. Numbers are put together byte by byte, low byte first, so neither the host's byte order
 * nor the alignment of the buffer matters. A rejected file gives a null clip and a reason in
 * `error`.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Decoding refuses files with more channels, while encoding clamps to this limit.
constexpr int kMaxChannels = 8;

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift; as a plain int, a high byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, so 44100 (0xAC44) is written as 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so a shorter tag needs padding, as in
// "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool TagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Once ReadFormat has accepted it, the sample size is a whole number of bytes and `blockAlign` is
// above zero, which DecodeSamples relies on when it divides.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Reads the "fmt " chunk body into `format`; false with `error` set when it is not one we decode.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& format, std::string& error) {
    // The caller has already made sure that `size` bytes are present, so checking the size is
    // enough before reading at fixed offsets.
    if (size < 16) {
        error = "format chunk too short";
        return false;
    }
    format.tag = ReadU16(p);
    format.channels = ReadU16(p + 2);
    // Capped at 2^30 so that the unsigned value fits an int without turning negative.
    format.frequency = static_cast<int>(std::min<std::uint32_t>(ReadU32(p + 4), 1u << 30));
    format.blockAlign = ReadU16(p + 12);
    format.bits = ReadU16(p + 14);
    if (format.tag == kFormatExtensible) {
        // The first two bytes of the sub-format GUID carry the real format tag.
        if (size < 40) {
            error = "extensible format chunk too short";
            return false;
        }
        // The GUID starts at offset 24, after the 16 basic bytes, the extension size, the valid
        // bits and the channel mask.
        format.tag = ReadU16(p + 24);
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        error = "unsupported sample format " + std::to_string(format.tag) + " (PCM or float only)";
        return false;
    }
    if (format.channels < 1 || format.channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(format.channels);
        return false;
    }
    if (format.frequency < 1) {
        error = "sample rate is zero";
        return false;
    }
    const bool pcmBits = format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    const bool floatBits = format.bits == 32 || format.bits == 64;
    if ((format.tag == kFormatPcm && !pcmBits) || (format.tag == kFormatFloat && !floatBits)) {
        error = "unsupported sample size of " + std::to_string(format.bits) + " bits";
        return false;
    }
    // Samples must be tightly packed, since DecodeSamples steps by sample size alone: stereo
    // 24-bit needs a block of 2 * 3 = 6 bytes.
    if (format.blockAlign != format.channels * (format.bits / 8)) {
        error = "block size does not match the channels and sample size";
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> DecodeSamples(const Format& f, const std::uint8_t* data, size_t bytes,
                                         std::string name) {
    const size_t sampleBytes = static_cast<size_t>(f.bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, or 4
    // samples, and the last 2 bytes are ignored.
    const size_t frames = bytes / static_cast<size_t>(f.blockAlign);
    const size_t count = frames * static_cast<size_t>(f.channels);
    // Both sizes fit 16 bits without loss. Widening an 8-bit sample maps 0 to -32768, 128 to 0 and
    // 255 to 32512.
    if (f.tag == kFormatPcm && f.bits <= 16) {
        std::vector<std::int16_t> out(count);
        for (size_t i = 0; i < count; ++i) {
            const std::uint8_t* s = data + i * sampleBytes;
            // 8-bit PCM is unsigned around 128.
            out[i] = f.bits == 8 ? static_cast<std::int16_t>((static_cast<int>(s[0]) - 128) * 256)
                                 : static_cast<std::int16_t>(ReadU16(s));
        }
        return AudioClip::FromInt16(std::move(name), std::move(out), f.channels, f.frequency);
    }
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = data + i * sampleBytes;
        float v = 0;
        if (f.tag == kFormatFloat && f.bits == 32) {
            const std::uint32_t raw = ReadU32(s);
            // Copying the bytes reinterprets the bit pattern as a float without breaking the
            // aliasing rules.
            std::memcpy(&v, &raw, sizeof v);
        } else if (f.tag == kFormatFloat) {
            const std::uint64_t raw = ReadU32(s) | (static_cast<std::uint64_t>(ReadU32(s + 4)) << 32);
            double d = 0;
            std::memcpy(&d, &raw, sizeof d);
            v = static_cast<float>(d);
        } else if (f.bits == 24) {
            std::int32_t raw = static_cast<std::int32_t>(s[0] | (s[1] << 8) | (s[2] << 16));
            // Extends the sign of the 24-bit value: 0xFFFFFF minus 0x1000000 is -1.
            if (raw & 0x800000) raw -= 0x1000000;
            v = static_cast<float>(raw) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<std::int32_t>(ReadU32(s))) / 2147483648.0f;
        }
        // NaN and infinity become silence. Finite samples beyond -1..1 are kept as they are.
        out[i] = std::isfinite(v) ? v : 0.0f;
    }
    return AudioClip::FromFloat(std::move(name), std::move(out), f.channels, f.frequency);
}

// The 44-byte header of a 16-bit PCM file holding `count` samples; the samples follow.
std::vector<std::uint8_t> Header16(int channels, int frequency, size_t count) {
    // Repeated here because the clip overload of EncodeWav16 passes its values straight in.
    channels = std::clamp(channels, 1, kMaxChannels);
    frequency = std::max(frequency, 1);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 1000 samples take 2000 data bytes, and
    // 2036 is written.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint32_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, followed by bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    PutU16(out, static_cast<std::uint32_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                     std::string& error) {
    error.clear();
    // The size stored between the two tags is not consulted; the actual length of `bytes` sets the
    // limits.
    if (bytes.size() < 12 || !TagIs(bytes.data(), "RIFF") || !TagIs(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const size_t declared = ReadU32(chunk + 4);
        // Cannot wrap below zero, as the loop condition guarantees a full 8-byte chunk header.
        const size_t available = bytes.size() - at - 8;
        const std::uint8_t* body = chunk + 8;
        if (TagIs(chunk, "fmt ")) {
            if (declared > available) {
                error = "format chunk runs past the end of the file";
                return nullptr;
            }
            if (!ReadFormat(body, static_cast<std::uint32_t>(declared), format, error)) return nullptr;
            haveFormat = true;
        } else if (TagIs(chunk, "data")) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return nullptr;
            }
            // A data chunk cut short, or one declaring too large a size, still decodes as far as
            // the bytes go. The walk ends here, so later chunks are not read.
            return DecodeSamples(format, body, std::min(declared, available), std::move(name));
        }
        // Other chunks are skipped, and one running past the end stops the walk. A 5-byte chunk
        // advances by 8 + 5 + 1 = 14.
        if (declared > available) break;
        // Chunks are padded to an even size.
        at += 8 + declared + (declared & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& path, std::string& error) {
    std::string text;
    std::string reason;
    switch (ReadWholeFile(path, text, &reason)) {
        case FileReadStatus::Missing:
            error = "no such file";
            return nullptr;
        case FileReadStatus::Failed:
            error = reason;
            return nullptr;
        case FileReadStatus::Ok:
            break;
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    // The clip is named after the file without folder or extension, so "sounds/hit.wav" gives
    // "hit". Samples are copied while decoding, so `text` may go afterwards.
    return DecodeWav(std::span<const std::uint8_t>(begin, text.size()), path.stem().string(), error);
}

std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels, int frequency) {
    // Clamped before the division below, which a channel count of 0 would break.
    channels = std::clamp(channels, 1, kMaxChannels);
    // Keeps whole frames only: 5 stereo samples become 4.
    const size_t count = samples.size() / static_cast<size_t>(channels) * channels;
    std::vector<std::uint8_t> out = Header16(channels, frequency, count);
    for (size_t i = 0; i < count; ++i) {
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767. The
        // unsigned cast preserves the bits of negative values.
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    }
    return out;
}

std::vector<std::uint8_t> EncodeWav16(const AudioClip& clip) {
    if (clip.Format() == AudioSampleFormat::Float32) {
        return EncodeWav16(clip.FloatSamples(), clip.Channels(), clip.Frequency());
    }
    // 16-bit clips are written as stored, bit for bit.
    const std::vector<std::int16_t>& samples = clip.Int16Samples();
    std::vector<std::uint8_t> out = Header16(clip.Channels(), clip.Frequency(), samples.size());
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWavFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    return WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Engine
