// The framework's sound players on the null audio backend: every profile setting copied onto a new source,
// the random pitch, clip forms that leave the profile alone, restarts and overlapping one-shots, the game's
// sound switch, and the custom events along the clip.

#include "Vexhold/Scripts/Audio/Audio.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/support/WorldFixture.h"

using Engine::AudioRecordKind;
using Quenra::Vexhold::AudioProfile;

namespace {

// A profile with the defaults of a new one, its own clip and no random pitch.
std::shared_ptr<AudioProfile> Profile(const std::string& clip, float seconds) {
    // Random pitch is on in a new profile, so it is switched off here. Otherwise the exact pitch
    // checks, and the event times that depend on pitch, would vary from run to run.
    auto profile = std::make_shared<AudioProfile>();
    profile->clip = Engine::AudioClip::Silent(clip, seconds);
    profile->dymaicPitch = false;
    return profile;
}

// Only the message is filled in, and the call otherwise keeps its defaults. Running it writes the
// message to the log, which is how the tests see that an event fired.
AudioProfile::CustomAudioEvent Event(float location, const std::string& message) {
    AudioProfile::CustomAudioEvent event(location);
    AudioProfile::LocatedCall call;
    call.message = message;
    event.onLocate.push_back(call);
    return event;
}

}  // namespace

// The player under test is a plain member, not a component. It starts each test without source,
// target or profile, and gains them through Equip, Play or PlayOneShot.
class FrameworkAudioTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An eighth of a second is exact in binary, so event times can be counted in whole frames.
        world->SetFrameTime(0.125f);
        backend = &Engine::Audio::UseNullBackend();
        target = Engine::SceneObject::Create("Gun");
    }
    void TearDown() override {
        WorldTest::TearDown();
        // Scripted random values and the backend are global, so both are cleared even when a test
        // has already done so.
        Engine::Random::ClearScript();
        Engine::Audio::SetBackend(nullptr);
    }
    int Records(AudioRecordKind kind, const std::string& clip = {}) const {
        return static_cast<int>(backend->Records(kind, clip).size());
    }
    // Frames until `message` is logged (at most `limit`); -1 when it never is.
    int FramesUntilLogged(const std::string& message, int limit) {
        // The log is read before each frame, so 0 means the message was there already and n means
        // it took n frames. Calls in a row count from where the previous one stopped.
        for (int frame = 0; frame <= limit; ++frame) {
            if (log->Contains(message)) return frame;
            Frames(1);
        }
        return -1;
    }

    Engine::NullAudioBackend* backend = nullptr;
    Engine::SceneObject* target = nullptr;
    Quenra::Vexhold::Audio player;
};

// The values are chosen to differ from a new profile's where a default is known, such as priority
// 40 against 128 and maximum distance 40 against 500, so a setting that is not copied shows up.
// Mute is left alone and expected to be off.
TEST_F(FrameworkAudioTest, EverySettingOfTheProfileIsCopiedOntoTheNewSource) {
    auto profile = Profile("Shot", 0.5f);
    profile->output = std::make_shared<Engine::AudioMixerGroup>();
    profile->bypassEffects = true;
    profile->bypassListenerEffects = true;
    profile->bypassReverbZones = true;
    profile->playOnCreate = true;
    profile->loop = true;
    profile->priority = 40;
    profile->volume = 0.8f;
    profile->pitch = 1.25f;
    profile->stereoPan = -0.5f;
    profile->spatialBlend = 0.25f;
    profile->reverbZoneMix = 0.5f;
    profile->dopplerLevel = 2.0f;
    profile->spread = 90.0f;
    profile->volumeRolloff = Engine::AudioRolloffMode::Linear;
    profile->minDistance = 2.0f;
    profile->maxDistance = 40.0f;

    player.Play(target, profile);
    Engine::AudioSource* source = player.Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Owner(), target);
    using Check = std::pair<const char*, std::function<bool(const Engine::AudioSource&)>>;
    // Each setting has a named check, so one run reports every setting that failed instead of
    // stopping at the first. Exact comparison works because the floats are copied without
    // arithmetic; even the pitch is, with its random part off.
    const std::vector<Check> checks = {
        {"clip", [&](const auto& s) { return s.Clip() == profile->clip; }},
        {"output", [&](const auto& s) { return s.OutputAudioMixerGroup() == profile->output; }},
        {"mute", [](const auto& s) { return !s.Mute(); }},
        {"bypassEffects", [](const auto& s) { return s.BypassEffects(); }},
        {"bypassListenerEffects", [](const auto& s) { return s.BypassListenerEffects(); }},
        {"bypassReverbZones", [](const auto& s) { return s.BypassReverbZones(); }},
        {"playOnCreate", [](const auto& s) { return s.PlayOnCreate(); }},
        {"loop", [](const auto& s) { return s.Loop(); }},
        {"priority", [](const auto& s) { return s.Priority() == 40; }},
        {"volume", [](const auto& s) { return s.Volume() == 0.8f; }},
        {"pitch", [](const auto& s) { return s.Pitch() == 1.25f; }},
        {"stereoPan", [](const auto& s) { return s.StereoPan() == -0.5f; }},
        {"spatialBlend", [](const auto& s) { return s.SpatialBlend() == 0.25f; }},
        {"reverbZoneMix", [](const auto& s) { return s.ReverbZoneMix() == 0.5f; }},
        {"dopplerLevel", [](const auto& s) { return s.DopplerLevel() == 2.0f; }},
        {"spread", [](const auto& s) { return s.Spread() == 90.0f; }},
        {"volumeRolloff", [](const auto& s) { return s.RolloffMode() == Engine::AudioRolloffMode::Linear; }},
        {"minDistance", [](const auto& s) { return s.MinDistance() == 2.0f; }},
        {"maxDistance", [](const auto& s) { return s.MaxDistance() == 40.0f; }},
    };
    for (const auto& [name, check] : checks) EXPECT_TRUE(check(*source)) << name;

    // The same settings are now read from the backend's side. Exactly one start is expected,
    // although both playOnCreate and the explicit Play ask for one.
    Frames(1);
    const std::vector<Engine::AudioRecord> plays = backend->Records(AudioRecordKind::Play, "Shot");
    ASSERT_EQ(plays.size(), 1u) << backend->Describe();
    EXPECT_EQ(plays[0].source, "Gun");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(plays[0].spatialBlend, 0.25f);
    EXPECT_TRUE(plays[0].loop);
}

// Profiles that leave a field out depend on these defaults, so changing one changes how existing
// sounds play.
TEST_F(FrameworkAudioTest, ANewProfileIsFullyPositionalWithCustomRolloffAndAFifthWideRandomPitch) {
    const AudioProfile profile;
    EXPECT_FLOAT_EQ(profile.spatialBlend, 1.0f);
    EXPECT_EQ(profile.volumeRolloff, Engine::AudioRolloffMode::Custom);
    EXPECT_TRUE(profile.dymaicPitch);
    EXPECT_FLOAT_EQ(profile.pitchFactor, 0.2f);
    EXPECT_EQ(profile.priority, 128);
    EXPECT_FLOAT_EQ(profile.maxDistance, 500.0f);
    EXPECT_FLOAT_EQ(AudioProfile::CustomAudioEvent().location, 0.5f);
}

TEST_F(FrameworkAudioTest, TheRandomPitchSpansThePitchToItsFactorAboveAndIsExactWithoutIt) {
    auto profile = Profile("Shot", 0.5f);
    profile->pitch = 1.5f;
    // Equip hands over the target and profile without playing, which is enough for
    // RandomizedPitch.
    player.Equip(target, profile);
    EXPECT_FLOAT_EQ(player.RandomizedPitch(), 1.5f) << "dymaicPitch off";
    profile->dymaicPitch = true;
    // The script feeds the next three draws. With pitch 1.5 and the default factor 0.2 the range
    // is 1.5 to 1.5 + 1.5 * 0.2 = 1.8, so draws of 0, 1 and 0.5 give 1.5, 1.8 and 1.65. The pitch
    // is only ever raised.
    Engine::Random::SetScript({0.0f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(player.RandomizedPitch(), 1.5f);
    EXPECT_FLOAT_EQ(player.RandomizedPitch(), 1.8f);
    EXPECT_FLOAT_EQ(player.RandomizedPitch(), 1.65f);
    // Without the script the draws are truly varied, and each replay must stay within the range.
    // The small margin allows for float rounding at the upper end.
    Engine::Random::ClearScript();
    for (int i = 0; i < 50; ++i) {
        player.Play(profile);
        EXPECT_GE(player.Source()->Pitch(), 1.5f);
        EXPECT_LE(player.Source()->Pitch(), 1.8f + 1e-6f);
    }
}

TEST_F(FrameworkAudioTest, PlayingAnotherClipUsesTheProfileButLeavesItsOwnClip) {
    auto profile = Profile("Shot", 0.5f);
    // The profile is shared and can serve several players. Its clip is remembered here because
    // writing the other clip into it would change what they play next.
    const std::shared_ptr<Engine::AudioClip> own = profile->clip;
    auto other = Engine::AudioClip::Silent("Echo", 1.0f);
    player.Play(target, profile, other);
    EXPECT_EQ(profile->clip, own);
    EXPECT_EQ(player.Source()->Clip(), other);
    Frames(1);
    EXPECT_EQ(Records(AudioRecordKind::Play, "Echo"), 1);
    EXPECT_EQ(Records(AudioRecordKind::Play, "Shot"), 0);
}

TEST_F(FrameworkAudioTest, ASecondPlayRestartsTheSourceAndAOneShotInBetweenOverlaps) {
    auto fire = Profile("Shot", 1.0f);
    auto empty = Profile("Click", 1.0f);
    player.Play(target, fire);
    Frames(1);
    // The first argument supplies the settings, the second the sound. Both clips last 1 s, so
    // after one more 0.125 s frame the shot and the click are still sounding together.
    player.PlayOneShot(fire, empty->clip);
    Frames(1);
    EXPECT_EQ(player.Source()->OneShotCount(), 1);
    EXPECT_TRUE(player.Source()->IsPlaying());
    EXPECT_EQ(Records(AudioRecordKind::Stop), 0) << "the one-shot leaves the playing clip alone";
    // Play reuses the single source, so switching it to the click cuts the shot off and leaves one
    // Stop record. The earlier click counts as OneShot, which is why the Play count for the same
    // clip is 1.
    player.Play(empty);
    Frames(1);
    EXPECT_EQ(player.Source()->Clip(), empty->clip);
    EXPECT_EQ(Records(AudioRecordKind::Play, "Click"), 1);
    EXPECT_EQ(Records(AudioRecordKind::OneShot, "Click"), 1);
    EXPECT_EQ(backend->Records(AudioRecordKind::Stop, "Shot").size(), 1u) << backend->Describe();
}

// The first target wins: once the player has a source, a different object passed to Play is
// ignored and only the profile is used. A player therefore cannot be moved to another object this
// way.
TEST_F(FrameworkAudioTest, TheSourceIsAddedOnceToTheFirstTarget) {
    auto profile = Profile("Shot", 0.5f);
    player.Equip(target, profile);
    Engine::AudioSource* first = player.Source();
    player.Play(Engine::SceneObject::Create("Elsewhere"), profile);
    EXPECT_EQ(player.Source(), first);
    EXPECT_EQ(player.Target(), target);
    EXPECT_EQ(target->GetComponents<Engine::AudioSource>().size(), 1u);
}

TEST_F(FrameworkAudioTest, APlayerWithoutSourceOrProfilePlaysNothingAndFailsSoftly) {
    // Before a source exists these calls must do nothing, and in particular must not create one.
    player.Pause();
    player.Unpause();
    player.Stop();
    player.UpdatePitch();
    EXPECT_EQ(player.Source(), nullptr);
    // A profile alone is not enough, since a source needs an object to sit on. The failure is
    // reported as an error in the log and the player stays without a source.
    player.Play(Profile("Shot", 0.5f));
    EXPECT_EQ(player.Source(), nullptr);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "no object to carry"), 2);
    // Naming a target here gives the player a source, so the next two calls test the profile
    // rather than the missing object. A profile without a clip and a null profile both pass
    // without a sound or a warning.
    player.PlayOneShot(target, Profile("Shot", 0.5f));
    player.PlayOneShot(std::make_shared<AudioProfile>());  // no clip: nothing to play
    player.Play(nullptr);
    Frames(1);
    EXPECT_EQ(Records(AudioRecordKind::Play), 0);
    EXPECT_EQ(Records(AudioRecordKind::OneShot, "Shot"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
}

TEST_F(FrameworkAudioTest, WithSoundsOffSettingsApplyAndCustomEventsRunButNothingStarts) {
    TemporaryProgressStore progress;
    Morvent::Audio::AudioManager* manager = AudioFixture::CreateManager();
    ASSERT_NE(manager, nullptr);
    Frames(1);
    // The switch stops sounds from starting, not the player from working: the source is still
    // created and takes volume 0.3. Game logic tied to custom events therefore does not depend on
    // the player's sound setting.
    manager->SetSoundsEnabled(false);
    auto profile = Profile("Shot", 0.5f);
    profile->volume = 0.3f;
    profile->customEvents = {Event(0.5f, "half way")};
    player.Play(target, profile);
    player.PlayOneShot(profile);
    EXPECT_FLOAT_EQ(player.Source()->Volume(), 0.3f);
    // Ten frames are 1.25 s, well past the end of the 0.5 s clip, so the event has ample time to
    // fire.
    EXPECT_GE(FramesUntilLogged("half way", 10), 0);
    EXPECT_EQ(Records(AudioRecordKind::Play), 0);
    EXPECT_EQ(Records(AudioRecordKind::OneShot), 0);
    // The switch is read at each play, so the same player and profile work again at once. The
    // single Play record shows that the calls refused earlier are not made up for later.
    manager->SetSoundsEnabled(true);
    player.Play(profile);
    Frames(1);
    EXPECT_EQ(Records(AudioRecordKind::Play, "Shot"), 1);
}

TEST_F(FrameworkAudioTest, CustomEventsFireOnceWhenThePlayingPositionPassesTheirLocation) {
    // A 2 s clip at pitch 2 lasts 1 s; frames are 0.125 s and the first counts at the play itself. The
    // third frame after the play lands exactly on 0.5, so the event fires in the fourth.
    auto profile = Profile("Reload", 2.0f);
    profile->pitch = 2.0f;
    // The list covers both edges. A location of 0 or less does not fire, and one beyond the end
    // fires only if the first step past the end reaches it.
    profile->customEvents = {Event(0.5f, "magazine out"), Event(0.0f, "never at zero"),
                             Event(-1.0f, "never below"), Event(1.05f, "just past the end"),
                             Event(3.0f, "too far past the end")};
    Frames(1);
    player.Play(target, profile);
    EXPECT_EQ(FramesUntilLogged("magazine out", 20), 4) << "0.625 s counted: the first step past 0.5 s";
    // Four more frames make eight since the play, or nine counted steps: 9 * 0.125 = 1.125 s. That
    // step passes both the end at 1 s and the location 1.05, but not 3.
    EXPECT_EQ(FramesUntilLogged("just past the end", 20), 4);
    // These frames take the time since the play beyond 3.5 s. Counting that went on after the end
    // would reach the event at 3, and an event that was not used up would be logged twice.
    Frames(20);
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "magazine out"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "just past the end"), 1);
    EXPECT_FALSE(log->Contains("never"));
    EXPECT_FALSE(log->Contains("too far"));
}

TEST_F(FrameworkAudioTest, ClipsWithoutAPlayingLengthLocateNothing) {
    struct Case {
        const char* name;
        float seconds;
        float pitch;
    };
    // The playing length is the clip's seconds divided by its pitch. The first case makes it zero,
    // and the second would divide by zero, so neither gives a position that an event could be
    // compared with.
    for (const Case& c : {Case{"empty clip", 0.0f, 1.0f}, Case{"held at pitch 0", 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // A new player is needed per case because a player keeps its first source.
        Quenra::Vexhold::Audio fresh;
        auto profile = Profile(c.name, c.seconds);
        profile->pitch = c.pitch;
        // The case name doubles as the message, so the log shared by both cases shows which one
        // fired.
        profile->customEvents = {Event(0.5f, c.name)};
        fresh.Play(target, profile);
        Frames(30);
        EXPECT_FALSE(log->Contains(c.name));
        // The source is removed so that the next case starts with a bare target.
        Engine::Destroy(fresh.Source());
        Frames(1);
    }
}

TEST_F(FrameworkAudioTest, AnUnknownAuthoredCallIsLoggedAsAnError) {
    auto profile = Profile("Shot", 0.5f);
    AudioProfile::CustomAudioEvent event(0.25f);
    // The first field names the call to run and the second is its message. An unknown name goes
    // unnoticed until the event fires, and is then logged once rather than on each later frame.
    event.onLocate.push_back({"Explode", ""});
    profile->customEvents = {event};
    player.Play(target, profile);
    Frames(10);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "'Explode'"), 1);
}
