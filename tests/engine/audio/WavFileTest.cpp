// WAV files: a written file reads back sample for sample, every sample format the reader knows decodes to
// the right values, damaged files fail with a reason instead of reading past their end, and clips load by
// resource path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

using Engine::AudioClip;
using Engine::AudioSampleFormat;

namespace {

// Builds WAV data byte by byte and checks what the reader makes of it. The small writers feed
// MakeWav, which turns a WavSpec and raw sample bytes into a whole file image; Decode passes that
// to the reader, which gives back a clip, or null with a reason. Other tests write real files into
// a TempFolder and load them by file path or by resource path. The resource root is shared state,
// so the test that changes it puts the old one back at its end.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// The low half goes first, which with Put16 makes the whole number little-endian as RIFF needs: 40
// is written as the hex bytes 28 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four characters without the terminator, so the tag must be at least that long;
// "fmt " needs its trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The defaults describe plain 16-bit mono PCM, so a case names only the fields it changes.
// Designated initializers must follow the order of declaration, so moving a field can break the
// cases below.
struct WavSpec {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    bool extensible = false;
    bool junkChunkFirst = false;
    // 64 bits wide and signed, so that the marker -1 stays apart from every 32-bit size,
    // 0xFFFFFFFF included.
    std::int64_t declaredDataBytes = -1;  // -1: the real size
};

// A WAV file with the given header and raw sample bytes.
std::vector<std::uint8_t> MakeWav(const WavSpec& spec, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // readers do not rely on the RIFF size
    PutTag(out, "WAVE");
    if (spec.junkChunkFirst) {
        PutTag(out, "LIST");
        // The size leaves out the pad byte: 3 is declared and 4 bytes follow. A reader that does
        // not round up to an even offset would look for the next tag one byte too early.
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    PutTag(out, "fmt ");
    // The plain fields take 16 bytes. The extensible form adds 2 for its own size field and the 22
    // bytes that field announces, which makes 40.
    Put32(out, spec.extensible ? 40 : 16);
    // 0xFFFE only says that the real format tag comes later, in the sub-format field.
    Put16(out, spec.extensible ? 0xFFFE : spec.tag);
    Put16(out, spec.channels);
    Put32(out, spec.rate);
    Put32(out, spec.rate * spec.channels * spec.bits / 8);
    // Bytes per frame, for example 2 * 16 / 8 = 4 for 16-bit stereo. The division drops any
    // remainder, so 12-bit mono gives 1.
    Put16(out, spec.channels * spec.bits / 8);
    Put16(out, spec.bits);
    if (spec.extensible) {
        Put16(out, 22);
        Put16(out, spec.bits);
        Put32(out, 0);
        Put16(out, spec.tag);  // first bytes of the sub-format GUID
        // Fills the 16-byte sub-format field after the two tag bytes. With only zeros here,
        // decoding has to go by the tag alone.
        out.insert(out.end(), 14, 0);
    }
    PutTag(out, "data");
    Put32(out, spec.declaredDataBytes < 0 ? static_cast<std::uint32_t>(data.size())
                                          : static_cast<std::uint32_t>(spec.declaredDataBytes));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::shared_ptr<AudioClip> Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return Engine::DecodeWav(bytes, "Test", error);
}

// A folder that lasts as long as the object. Removal sits in the destructor, so it also happens
// when a failed ASSERT leaves the test early.
class TempFolder {
public:
    TempFolder() {
        // The object's address and the test's name keep folders of different tests apart. The test
        // name is only there while a test runs, so the object must be made inside one.
        path = std::filesystem::temp_directory_path() /
               ("morvent-wav-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace

TEST(WavFiles, AGeneratedSixteenBitFileReadsBackSampleForSample) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 2205; ++i) {
        // The peak of 20000 fits in 16 bits, so the cast loses nothing. The right channel is the
        // left one inverted at half size, so swapped channels would show.
        const auto left = static_cast<std::int16_t>(std::lround(20000 * std::sin(i * 0.1)));
        samples.push_back(left);
        samples.push_back(static_cast<std::int16_t>(-left / 2));
    }
    // Both ends of the 16-bit range are put in by hand. The range is lopsided, with no +32768, so
    // careless scaling or clamping on the way would change one of them.
    samples[0] = -32768;
    samples[1] = 32767;
    AudioClip clip("Tone", samples, 2, 22050);
    TempFolder folder;
    const std::filesystem::path file = folder.path / "Tone.wav";
    ASSERT_TRUE(Engine::WriteWavFile(file, Engine::EncodeWav16(clip)));

    std::string error;
    std::shared_ptr<AudioClip> read = Engine::LoadWavFile(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Name(), "Tone");
    EXPECT_EQ(read->Channels(), 2);
    EXPECT_EQ(read->Frequency(), 22050);
    // 4410 samples in two channels are 2205 frames, and 2205 / 22050 = 0.1 s.
    EXPECT_EQ(read->Frames(), 2205);
    EXPECT_FLOAT_EQ(read->Length(), 0.1f);
    EXPECT_EQ(read->Format(), AudioSampleFormat::Int16);
    EXPECT_EQ(read->Int16Samples(), samples);
}

TEST(WavFiles, FloatClipsAreWrittenAsSixteenBitWithinOneStep) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f /* clipped */, 0.123f};
    std::string error;
    std::shared_ptr<AudioClip> read = Decode(Engine::EncodeWav16(samples, 1, 44100), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->Frames(), 7);
    for (int i = 0; i < 7; ++i) {
        // The expected value is clamped because 2.0 is written as full scale. Full scale is 32767,
        // which reads back as 32767 / 32768, just under 1 and within the one step allowed.
        EXPECT_NEAR(read->SampleAt(i), std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << i;
    }
}

TEST(WavFiles, EverySupportedSampleFormatDecodesToTheRightValues) {
    struct Case {
        const char* what;
        WavSpec spec;
        std::vector<std::uint8_t> data;
        AudioSampleFormat format;
        std::vector<float> expected;
    };
    auto float32 = [](float a, float b) {
        std::vector<std::uint8_t> out;
        for (float f : {a, b}) {
            std::uint32_t raw;
            // Copying the bytes gives the float's bit pattern without an aliasing cast, and Put32
            // then writes it little-endian on any host.
            std::memcpy(&raw, &f, 4);
            Put32(out, raw);
        }
        return out;
    };
    auto float64 = [](double a) {
        std::vector<std::uint8_t> out;
        std::uint64_t raw;
        std::memcpy(&raw, &a, 8);
        // The low half comes first, as a little-endian 64-bit value needs.
        Put32(out, static_cast<std::uint32_t>(raw));
        Put32(out, static_cast<std::uint32_t>(raw >> 32));
        return out;
    };
    // Integer samples are divided by half their range: 0x4000 is 16384 / 32768 = 0.5, and 0xC000
    // is -16384, so -0.5. Unsigned 8-bit is centred on 128 first, so 255 gives 127 / 128 and 0
    // gives -1. Up to 16 bits the clip keeps Int16; wider samples become Float32.
    const Case cases[] = {
        {"8-bit unsigned", {.bits = 8}, {128, 255, 0}, AudioSampleFormat::Int16, {0.0f, 127.0f / 128, -1.0f}},
        {"16-bit", {.bits = 16}, {0x00, 0x40, 0x00, 0xC0}, AudioSampleFormat::Int16, {0.5f, -0.5f}},
        {"24-bit",
         {.bits = 24},
         {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0},
         AudioSampleFormat::Float32,
         {0.5f, -0.5f}},
        {"32-bit integer",
         {.bits = 32},
         {0, 0, 0, 0x40, 0, 0, 0, 0xC0},
         AudioSampleFormat::Float32,
         {0.5f, -0.5f}},
        {"32-bit float",
         {.tag = 3, .bits = 32},
         float32(0.25f, -0.75f),
         AudioSampleFormat::Float32,
         {0.25f, -0.75f}},
        {"64-bit float", {.tag = 3, .bits = 64}, float64(-0.125), AudioSampleFormat::Float32, {-0.125f}},
        {"extensible 16-bit", {.extensible = true}, {0x00, 0x40}, AudioSampleFormat::Int16, {0.5f}},
        {"after an odd-sized chunk",
         {.junkChunkFirst = true},
         {0x00, 0x40},
         AudioSampleFormat::Int16,
         {0.5f}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::shared_ptr<AudioClip> clip = Decode(MakeWav(c.spec, c.data), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->Format(), c.format) << c.what;
        ASSERT_EQ(clip->Frames(), static_cast<int>(c.expected.size())) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The tolerance is tight enough to tell the divisors apart: 16384 / 32767 would be off
            // by about 0.000015 and fail.
            EXPECT_NEAR(clip->SampleAt(static_cast<int>(i)), c.expected[i], 1e-6)
                << c.what << " sample " << i;
        }
    }
}

TEST(WavFiles, DamagedOrUnsupportedFilesFailWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> truncatedFormat = MakeWav({}, {});
    // The format chunk's content starts at byte 20, after 12 bytes of file header and 8 of chunk
    // header, so only 10 of its 16 bytes are left.
    truncatedFormat.resize(30);
    std::vector<std::uint8_t> dataFirst = {'R', 'I', 'F', 'F', 0,   0, 0, 0, 'W', 'A', 'V',
                                           'E', 'd', 'a', 't', 'a', 2, 0, 0, 0,   1,   2};
    std::vector<std::uint8_t> noData = MakeWav({}, {});
    // An empty data chunk is just its 8 header bytes, so cutting those leaves a file that ends
    // after the format chunk.
    noData.resize(noData.size() - 8);
    std::vector<std::uint8_t> badAlign = MakeWav({.channels = 2}, {0, 0, 0, 0});
    // The block size sits 12 bytes into the format fields, so its low byte is at 20 + 12 = 32.
    badAlign[32] = 3;  // block size of a stereo 16-bit frame is 4
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"another RIFF kind", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {"format chunk cut off", truncatedFormat, "format chunk runs past the end"},
        {"data before format", dataFirst, "data chunk before the format chunk"},
        {"no data chunk", noData, "no data chunk"},
        {"compressed", MakeWav({.tag = 2, .bits = 4}, {0}), "unsupported sample format 2"},
        {"no channels", MakeWav({.channels = 0}, {}), "unsupported channel count 0"},
        {"12-bit", MakeWav({.bits = 12}, {0, 0}), "unsupported sample size of 12 bits"},
        {"inconsistent block size", badAlign, "block size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Decode(c.bytes, error), nullptr) << c.what;
        // The reason only has to appear somewhere in the message, so the reader may add details
        // around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": got '" << error << "'";
    }
}

// The declared size is the largest 32 bits can hold, so adding it to an offset in 32 bits would
// wrap round. The reader has to go by the bytes really there; the two left after the last whole
// frame are dropped.
TEST(WavFiles, ADataChunkLongerThanTheFileIsCutToTheWholeFramesPresent) {
    std::string error;
    std::shared_ptr<AudioClip> clip = Decode(
        MakeWav({.channels = 2, .declaredDataBytes = 0xFFFFFFFF}, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Frames(), 2) << "ten bytes hold two whole stereo frames";
}

TEST(WavFiles, AMissingFileFailsWithAReason) {
    std::string error;
    EXPECT_EQ(Engine::LoadWavFile("/nonexistent/folder/None.wav", error), nullptr);
    // Compared as a whole, unlike the reasons above, so any change to this wording breaks the
    // test.
    EXPECT_EQ(error, "no such file");
}

TEST(WavFiles, ClipsLoadByResourcePathFromTheAssetsFolder) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path / "Sounds" / "UI");
    const std::vector<float> samples(2205, 0.25f);
    ASSERT_TRUE(
        Engine::WriteWavFile(folder.path / "Sounds/UI/Click.wav", Engine::EncodeWav16(samples, 1, 22050)));
    // Every load goes through this one root, so the old value is kept to be put back at the end.
    const std::string oldRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(folder.path.string());

    // The resource path carries no ".wav" and no root. The clip's name is its last part, while
    // Path keeps all of it.
    std::shared_ptr<AudioClip> clip = Engine::Resources::Load<AudioClip>("Sounds/UI/Click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_EQ(clip->Path(), "Sounds/UI/Click");
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-6);
    // Shared pointers compare by address, so an equal but newly decoded clip would fail. The clip
    // is still held here while the second load runs.
    EXPECT_EQ(Engine::Resources::Load<AudioClip>("Sounds/UI/Click"), clip) << "one clip per path";

    std::filesystem::create_directories(folder.path / "Sounds/Bad");
    // Three bytes are too short for the RIFF header, so the file is found but cannot be decoded.
    // The load then has to give null and log one error with the decoder's reason.
    ASSERT_TRUE(
        Engine::WriteWavFile(folder.path / "Sounds/Bad/Noise.wav", std::vector<std::uint8_t>{1, 2, 3}));
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::Resources::Load<AudioClip>("Sounds/Bad/Noise"), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "not a RIFF/WAVE file"), 1);

    Engine::Resources::SetRoot(oldRoot);
}

TEST(AudioClips, ClipsMadeInCodeKnowTheirLengthAndRejectImpossibleFormats) {
    // 4411 samples in two channels make 2205 whole frames with one sample over. The length follows
    // from the whole frames.
    std::shared_ptr<AudioClip> stereo = AudioClip::FromFloat("Pad", std::vector<float>(4411, 0.0f), 2, 44100);
    EXPECT_EQ(stereo->Frames(), 2205) << "the trailing half frame is dropped";
    EXPECT_NEAR(stereo->Length(), 2205.0f / 44100.0f, 1e-7);
    EXPECT_NEAR(AudioClip::Silent("Quiet", 1.5f)->Length(), 1.5f, 1e-6);

    Engine::LogCapture capture;
    // Counting frames divides by the channel count, which cannot be done with 0. The clip ends up
    // empty with one channel, so later divisions by its channel count still work, and the one
    // error names the clip.
    AudioClip broken("Broken", std::vector<float>(10, 0.0f), 0, 44100);
    EXPECT_EQ(broken.Frames(), 0);
    EXPECT_EQ(broken.Channels(), 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "Broken"), 1);
}
