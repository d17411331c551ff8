// The OpenAL backend. On an output device: it opens and plays a generated clip (skipped where no device
// opens, as on CI). On the library's loopback device, which mixes into memory without sound hardware: what
// the mix holds for playing, stopped and held sources, the listener's filters, direction, and the source
// pool. The backend choice falls back to the null backend with one logged line when no device opens.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioNull.h"
#include "engine/audio/AudioOpenAL.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldFixture.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::OpenALAudioBackend;
using Engine::SceneObject;

namespace {

// Frames per second for both the generated clips and the loopback mix, so kRate / 10 frames are
// 4410, a tenth of a second.
constexpr int kRate = 44100;

// Makes a mono clip, since OpenAL places only mono sounds in space. The phase is worked out from
// the index for each sample in double precision, so no rounding error builds up over the clip. The
// frame count is cut to a whole number.
std::shared_ptr<AudioClip> Sine(const std::string& name, float hertz, float seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<size_t>(i)] =
            0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / kRate));
    }
    return AudioClip::FromFloat(name, std::move(samples), 1, kRate);
}

// Sums of squared samples, not divided by length, so two values can be compared only when they
// come from blocks of the same size. Doubling the amplitude makes the energy four times as large.
struct Energy {
    double left = 0;
    double right = 0;
    double Total() const { return left + right; }
};

Energy EnergyOf(const std::vector<float>& stereo) {
    Energy e;
    // Samples alternate left and right. Testing i + 1 against the size skips an unpaired last
    // sample and gives zero energy for an empty block, without subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        e.left += stereo[i] * stereo[i];
        e.right += stereo[i + 1] * stereo[i + 1];
    }
    return e;
}

}  // namespace

TEST(AudioBackendChoice, HeadlessRunsUseTheNullBackendSilently) {
    Engine::LogCapture capture;
    EXPECT_STREQ(Engine::Audio::InitBackend(true).Name(), "null");
    EXPECT_TRUE(capture.Lines().empty());
    // The backend is global, so it is cleared for the tests that follow.
    Engine::Audio::SetBackend(nullptr);
}

TEST(AudioBackendChoice, WindowedRunsUseOpenALOrFallBackToNullWithOneLoggedLine) {
    std::string error;
    // A trial run decides which branch to expect. The backend it returns is a temporary that is
    // destroyed at the end of this statement, before InitBackend opens its own.
    const bool deviceOpens = OpenALAudioBackend::Open(error) != nullptr;
    // Started after the trial, so that anything logged there isn't counted against the single line
    // allowed below.
    Engine::LogCapture capture;
    Engine::AudioBackend& chosen = Engine::Audio::InitBackend(false);
    if (deviceOpens) {
        EXPECT_STREQ(chosen.Name(), "OpenAL");
        EXPECT_TRUE(capture.Lines().empty());
    } else {
        EXPECT_STREQ(chosen.Name(), "null");
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning, "no output device"), 1);
        EXPECT_NE(Engine::Audio::Null(), nullptr);
    }
    Engine::Audio::SetBackend(nullptr);
}

class OpenALDevice : public WorldTest {
protected:
    void TearDown() override {
        // The world is taken down while the backend still exists, so sources that end with it can
        // still reach the backend they play on.
        WorldTest::TearDown();
        Engine::Audio::SetBackend(nullptr);
    }
};

TEST_F(OpenALDevice, OpensAndPlaysAGeneratedClip) {
    std::string error;
    std::unique_ptr<OpenALAudioBackend> backend = OpenALAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << "No audio output device here: " << error;
    // SetBackend takes ownership, so a plain pointer is kept for the checks. It is valid until
    // TearDown clears the backend.
    OpenALAudioBackend* openAL = backend.get();
    Engine::Audio::SetBackend(std::move(backend));
    SceneObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Sine("Tone", 440, 1.0f));
    source->Play();
    Frames(1);
    EXPECT_EQ(openAL->AudibleVoiceCount(), 1) << openAL->DeviceName();
    source->Stop();
    // Stopping removes the voice at once; no frame runs in between.
    EXPECT_EQ(openAL->VoiceCount(), 0);
}

class OpenALLoopback : public WorldTest {
protected:
    void SetUp() override {
        std::string error;
        std::unique_ptr<OpenALAudioBackend> backend = OpenALAudioBackend::OpenLoopback(kRate, error);
        // Skipping in SetUp also keeps the test body from running, so the tests can use openAL
        // without checking it.
        if (!backend) GTEST_SKIP() << "No loopback rendering in this audio library: " << error;
        openAL = backend.get();
        // Installed before the world is set up, so everything made in the world plays on this
        // backend from the start.
        Engine::Audio::SetBackend(std::move(backend));
        WorldTest::SetUp();
        listener = SceneObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Engine::Audio::SetBackend(nullptr);
    }
    AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // A tenth of a second of the mix, after the audio update of one frame.
    Energy Listen() {
        // The frame hands changed settings to the backend, the first 2205 rendered frames are
        // thrown away, and 4410 are measured. A sine of amplitude 0.5 has a mean square of 0.125,
        // so at full gain that is about 551 per channel, far from both the 1e-6 and the 1.0 limits
        // in the tests. Each call uses up 0.15 s of the mix, which a clip must be long enough to
        // cover.
        Frames(1);
        openAL->Render(kRate / 20);  // let filters and panning settle
        return EnergyOf(openAL->Render(kRate / 10));
    }

    OpenALAudioBackend* openAL = nullptr;
    Engine::AudioListener* listener = nullptr;
};

TEST_F(OpenALLoopback, APlayingClipIsHeardAndAStoppedOneIsNot) {
    AudioSource* s = MakeSource("Speaker", Sine("Tone", 440, 2.0f));
    // Establishes that the mix is silent by itself, so that later energy can only come from the
    // clip.
    EXPECT_LT(Listen().Total(), 1e-6) << "silence before anything plays";
    s->Play();
    EXPECT_GT(Listen().Total(), 1.0);
    s->Stop();
    EXPECT_LT(Listen().Total(), 1e-6);
    s->Play();
    EXPECT_GT(Listen().Total(), 1.0) << "a device source used before plays again";
}

TEST_F(OpenALLoopback, NothingIsHeardWithoutAListenerOrWhenMuted) {
    AudioSource* s = MakeSource("Speaker", Sine("Tone", 440, 2.0f));
    s->Play();
    s->SetMute(true);
    EXPECT_LT(Listen().Total(), 1e-6);
    s->SetMute(false);
    listener->SetEnabled(false);
    EXPECT_LT(Listen().Total(), 1e-6);
    // Play was called only once, so what is heard here is the same voice: muting and having no
    // listener silence it without ending it.
    listener->SetEnabled(true);
    EXPECT_GT(Listen().Total(), 1.0);
}

TEST_F(OpenALLoopback, PitchZeroHoldsTheSoundAndAPitchAboveZeroResumesIt) {
    AudioSource* s = MakeSource("Speaker", Sine("Tone", 440, 2.0f));
    s->Play();
    s->SetPitch(0);
    EXPECT_LT(Listen().Total(), 1e-6);
    // A held sound still counts as playing, which is why setting the pitch back is enough and no
    // second Play is needed.
    EXPECT_TRUE(s->IsPlaying());
    s->SetPitch(1);
    EXPECT_GT(Listen().Total(), 1.0);
}

TEST_F(OpenALLoopback, TheListenersLowPassFilterTakesOutHighFrequencies) {
    AudioSource* s = MakeSource("Speaker", Sine("Hiss", 6000, 3.0f));
    s->Play();
    // Measured first so that the filtered result is judged as a ratio, which doesn't depend on how
    // loud the mix is overall.
    const double open = Listen().Total();
    auto* low = listener->Owner()->AddComponent<Engine::AudioLowPassFilter>();
    low->SetCutoffFrequency(500);
    const double filtered = Listen().Total();
    ASSERT_TRUE(openAL->HasEffects()) << "OpenAL Soft always has EFX";
    // A quarter of the energy is half the amplitude. The 6000 Hz tone lies far above the 500 Hz
    // cutoff, so it should fall well below that.
    EXPECT_LT(filtered, 0.25 * open);
    // The filter stays on the listener; only this source is exempted, and its energy must return
    // to near the open level.
    s->SetBypassListenerEffects(true);
    EXPECT_GT(Listen().Total(), 0.75 * open) << "a source bypassing listener effects is not filtered";
}

TEST_F(OpenALLoopback, TheHighPassFilterTakesOutLowFrequencies) {
    AudioSource* s = MakeSource("Speaker", Sine("Hum", 100, 3.0f));
    s->Play();
    const double open = Listen().Total();
    // The mirror case: a 100 Hz tone far below a 3000 Hz cutoff.
    listener->Owner()->AddComponent<Engine::AudioHighPassFilter>()->SetCutoffFrequency(3000);
    EXPECT_LT(Listen().Total(), 0.25 * open);
}

TEST_F(OpenALLoopback, ASpatialSourceOnTheListenersRightIsLouderOnTheRight) {
    AudioSource* s = MakeSource("Bot", Sine("Steps", 440, 2.0f));
    // Without spatial blend the position would not affect the balance between the sides.
    s->SetSpatialBlend(1);
    s->GetTransform()->SetPosition({5, 0, 0});
    s->Play();
    Energy right = Listen();
    // Twice the energy is about 1.4 times the amplitude, so a clear lean to one side is asked for,
    // not silence on the other.
    EXPECT_GT(right.right, 2 * right.left);
    // Turning the listener around puts the source on its left.
    listener->GetTransform()->SetEulerAngles({0, 180, 0});
    Energy turned = Listen();
    EXPECT_GT(turned.left, 2 * turned.right);
}

TEST_F(OpenALLoopback, FlatSourcesFollowTheirStereoPan) {
    AudioSource* s = MakeSource("Ui", Sine("Click", 440, 2.0f));
    // The spatial blend is left at its default, so the pan alone moves the sound to the left.
    s->SetStereoPan(-1);
    s->Play();
    Energy e = Listen();
    EXPECT_GT(e.left, 2 * e.right);
}

TEST_F(OpenALLoopback, DistantLinearSourcesFadeToSilenceAtTheirMaximumDistance) {
    AudioSource* s = MakeSource("Far", Sine("Tone", 440, 2.0f));
    s->SetSpatialBlend(1);
    s->SetRolloffMode(Engine::AudioRolloffMode::Linear);
    s->SetMaxDistance(10);
    // Well inside the range but not at the listener itself, giving a clearly audible level to
    // compare with.
    s->GetTransform()->SetPosition({0, 0, 2});
    s->Play();
    const double near = Listen().Total();
    // Exactly the maximum distance, where the linear fade reaches zero. The source is moved while
    // playing, and the part of the mix that Listen throws away covers the change.
    s->GetTransform()->SetPosition({0, 0, 10});
    EXPECT_LT(Listen().Total(), 0.01 * near);
}

TEST_F(OpenALLoopback, WhenSourcesRunOutTheLeastImportantVoiceMakesWay) {
    std::shared_ptr<AudioClip> clip = Sine("Tone", 440, 2.0f);
    for (int i = 0; i < OpenALAudioBackend::kMaxSources; ++i) {
        AudioSource* s = MakeSource("Crowd", clip);
        // A lower number is more important: the 250 below has to wait behind these, while the 0
        // takes a place from one of them.
        s->SetPriority(200);
        s->Play();
    }
    Frames(1);
    EXPECT_EQ(openAL->AudibleVoiceCount(), OpenALAudioBackend::kMaxSources);
    AudioSource* minor = MakeSource("Minor", clip);
    minor->SetPriority(250);
    minor->Play();
    Frames(1);
    EXPECT_EQ(openAL->AudibleVoiceCount(), OpenALAudioBackend::kMaxSources) << "a less important voice waits";
    // VoiceCount includes voices that hold no device source, so it exceeds the audible count by
    // the one waiting.
    EXPECT_EQ(openAL->VoiceCount(), OpenALAudioBackend::kMaxSources + 1);
    EXPECT_TRUE(minor->IsPlaying()) << "but keeps its place in the audio model";

    AudioSource* major = MakeSource("Major", clip);
    major->SetPriority(0);
    major->Play();
    Frames(1);
    // The count hasn't moved because one voice lost its device source to the new one.
    EXPECT_EQ(openAL->AudibleVoiceCount(), OpenALAudioBackend::kMaxSources);
    major->Stop();
    // The stop frees a device source at once, and no waiting voice is given it, so the audible
    // count falls by one.
    EXPECT_EQ(openAL->AudibleVoiceCount(), OpenALAudioBackend::kMaxSources - 1)
        << "the voice it silenced stays silent";
}
