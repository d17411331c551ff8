// The sound and music service on the null audio backend: sound objects and their lifetime, the two
// switches and how they reach later sounds and the music, and sound references that name nothing.

#include "GameAssets/Scripts/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "tests/game/GameAssets/Scripts/Audio/AudioFixture.h"
#include "tests/support/WorldFixture.h"

using Engine::AudioRecordKind;
using Morvent::Audio::AudioID;
using Morvent::Audio::AudioManager;

// Drives the audio manager in steps of 0.125 s and judges it from two sides: the play records of
// the null backend, through Plays, and the objects left under the listener, through Objects. The
// two are needed together because a sound can have an object without ever being started. SetUp
// installs the backend and the bank before it creates the manager, then runs one frame so the
// stored switches have been taken over. The parameterized suite reuses this fixture to run
// sequences of switch changes and music requests.
class AudioManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 0.125 is exact in binary, so summed frames hit clip lengths without rounding: four
        // frames are exactly 0.5 s.
        world->SetFrameTime(0.125f);
        backend = &Engine::Audio::UseNullBackend();
        AudioFixture::PutBank();
        manager = AudioFixture::CreateManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->Listener(), nullptr);
        Frames(1);  // the switches are copied before the manager's first frame
    }
    // The base teardown runs first, while the bank, the clips and the backend are still there. The
    // random script and the backend are global and would otherwise carry over into the next test.
    void TearDown() override {
        WorldTest::TearDown();
        AudioFixture::RemoveBank();
        Engine::Random::ClearScript();
        Engine::Audio::SetBackend(nullptr);
    }

    // Counts over the whole test, as the records are not cleared between steps; a restarted clip
    // counts twice.
    int Plays(const std::string& clip) const {
        return static_cast<int>(backend->Records(AudioRecordKind::Play, clip).size());
    }
    // The sound and music objects under the listener, by name.
    std::vector<std::string> Objects() const {
        std::vector<std::string> names;
        Engine::SceneObject* listener = manager->Listener()->Owner();
        for (int i = 0; i < listener->ChildCount(); ++i) {
            // A marked child is still attached to the listener but no longer counts as present.
            if (!listener->Child(i)->IsMarked()) names.push_back(listener->Child(i)->Name());
        }
        return names;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so its store is in
    // use for the manager's whole life and each test begins with no stored record.
    TemporaryProgressStore progress;
    Engine::NullAudioBackend* backend = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ASoundPlaysOnItsOwnObjectUnderTheListenerUntilItsClipEnds) {
    Engine::AudioSource* source = AudioID(1).Play();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Owner()->Parent(), manager->Listener()->Owner());
    EXPECT_EQ(source->Owner()->Name(), "Beep");
    EXPECT_EQ(source->Clip()->Name(), "Beep");
    EXPECT_FALSE(source->Loop());
    EXPECT_EQ(source->Pitch(), 1.0f) << "no random pitch: exactly 1";
    Frames(1);
    EXPECT_EQ(Plays("Beep"), 1);
    EXPECT_EQ(Objects(), std::vector<std::string>{"Beep"});
    // With the frame above, five frames or 0.625 s have passed since the call, beyond the clip's
    // 0.5 s.
    Frames(4);  // 0.5 s after the play, the clip's length
    EXPECT_EQ(Objects(), std::vector<std::string>{});
}

TEST_F(AudioManagerTest, WithSoundsOffASoundObjectIsCreatedUnstartedAndStillRemovedAfterTheClipLength) {
    manager->SetSoundsEnabled(false);
    // The search text has no space after the colon, so it relies on the record being written
    // compactly.
    EXPECT_NE(progress.Stored().find("\"isSoundsEnabled\":false"), std::string::npos) << "stored at once";
    Engine::AudioSource* source = AudioID(1).Play();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    Frames(1);
    EXPECT_EQ(Plays("Beep"), 0);
    EXPECT_EQ(Objects(), std::vector<std::string>{"Beep"});
    // Removal follows the clip's length and not the playback, so a sound that never started does
    // not pile up under the listener.
    Frames(4);
    EXPECT_EQ(Objects(), std::vector<std::string>{});

    manager->SetSoundsEnabled(true);
    AudioID(1).Play();
    Frames(1);
    EXPECT_EQ(Plays("Beep"), 1) << "later sounds play again";
}

TEST_F(AudioManagerTest, ALoopingSoundIsLeftToItsCallerAndARandomPitchStaysInItsRange) {
    Engine::AudioSource* hum = AudioID(2).Play();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->Loop());
    // 20 frames are 2.5 s, two and a half times the clip's length.
    Frames(20);
    EXPECT_EQ(Objects(), std::vector<std::string>{"Hum"});

    // Item 4 has a single clip, yet a draw is still spent on it. The pitch draws are therefore the
    // second and fourth values: 0.0 gives 1 - 0.2 = 0.8 and 1.0 gives 1 + 0.2 = 1.2.
    Engine::Random::SetScript({0.0f, 0.0f, 0.0f, 1.0f});  // per play: the clip draw, then the pitch draw
    Engine::AudioSource* low = AudioID(4).Play();
    Engine::AudioSource* high = AudioID(4).Play();
    EXPECT_FLOAT_EQ(low->Pitch(), 0.8f);
    EXPECT_FLOAT_EQ(high->Pitch(), 1.2f);
    EXPECT_FLOAT_EQ(low->Volume(), 0.5f);

    // Item 5 has no random pitch and takes one draw per play. Of two clips, 0.0 picks the first
    // and 0.99 the second; a pitch draw in between would have used up the 0.99.
    Engine::Random::SetScript({0.0f, 0.99f});
    EXPECT_EQ(AudioID(5).Play()->Clip()->Name(), "PickA");
    EXPECT_EQ(AudioID(5).Play()->Clip()->Name(), "PickB") << "one clip drawn uniformly per play";
}

TEST_F(AudioManagerTest, ReferencesThatNameNothingPlayNothing) {
    struct Row {
        int id;
        bool logged;
    };
    // Zero, a negative id and an item without clips stay silent; only 99, a positive id absent
    // from the bank, is logged as an error.
    for (const Row row : {Row{0, false}, Row{-3, false}, Row{3, false}, Row{99, true}}) {
        log->Clear();
        EXPECT_EQ(AudioID(row.id).Play(), nullptr) << row.id;
        EXPECT_EQ(log->Count(Engine::LogLevel::Error, "names no item"), row.logged ? 1 : 0) << row.id;
        // Comes after the count, so whatever this request logs is not part of the row's check and
        // is cleared before the next row.
        manager->PlayMusic(AudioID(row.id));
    }
    Frames(1);
    EXPECT_EQ(Objects(), std::vector<std::string>{});
    // Covers records of every kind, not just plays.
    EXPECT_EQ(backend->Log().size(), 0u);
    EXPECT_EQ(manager->CurrentMusic(), nullptr) << "an item without clips leaves no music object";
}

TEST_F(AudioManagerTest, EachMusicRequestReplacesTheOneLoopingMusicObject) {
    manager->PlayMenuMusic();
    Frames(1);
    ASSERT_NE(manager->CurrentMusic(), nullptr);
    EXPECT_TRUE(manager->CurrentMusic()->Loop());
    EXPECT_FLOAT_EQ(manager->CurrentMusic()->Volume(), 0.45f);
    EXPECT_EQ(Plays("MenuTheme"), 1);
    manager->PlayGameplayMusic();
    Frames(1);
    EXPECT_EQ(Objects(), std::vector<std::string>{"BattleTheme"});
    EXPECT_EQ(Plays("BattleTheme"), 1);
    // 40 frames are 5 s, longer than the 3 s clip.
    Frames(40);
    EXPECT_EQ(Objects(), std::vector<std::string>{"BattleTheme"}) << "music is never removed by its length";
    manager->StopMusic();
    EXPECT_EQ(manager->CurrentMusic(), nullptr);
}

// A row gives the steps and the expected end state. The fields playing and object differ when
// music was requested while switched off: the object exists but has not started.
struct MusicSwitchCase {
    const char* name;
    std::vector<std::string> steps;  // "off", "on", "menu", "gameplay"
    const char* playing;             // clip of the started music object at the end, "" for none
    const char* object;              // name of the music object at the end, "" for none
    int menuPlays, gameplayPlays;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failures
// instead of its raw bytes.
void PrintTo(const MusicSwitchCase& row, std::ostream* out) {
    *out << row.name;
}

// SetUp runs anew for each row, so the play counts start from zero.
class MusicSwitch : public AudioManagerTest, public ::testing::WithParamInterface<MusicSwitchCase> {};

TEST_P(MusicSwitch, MusicFollowsTheSwitchAndTheLastRequest) {
    const MusicSwitchCase& row = GetParam();
    for (const std::string& step : row.steps) {
        if (step == "off") manager->SetMusicEnabled(false);
        if (step == "on") manager->SetMusicEnabled(true);
        if (step == "menu") manager->PlayMenuMusic();
        if (step == "gameplay") manager->PlayGameplayMusic();
        // A frame after each step lets its starts and removals take effect before the next one.
        Frames(1);
    }
    Engine::AudioSource* music = manager->CurrentMusic();
    EXPECT_EQ(music ? music->Owner()->Name() : "", row.object);
    EXPECT_EQ(music && music->IsPlaying() ? music->Clip()->Name() : "", row.playing);
    EXPECT_EQ(Plays("MenuTheme"), row.menuPlays);
    EXPECT_EQ(Plays("BattleTheme"), row.gameplayPlays);
    EXPECT_EQ(Objects().size(), music ? 1u : 0u) << "at most one music object";
}

// In the last row the menu theme plays once, "off" removes it, the request creates an unstarted
// battle theme, and "on" starts that one: one play each. The row names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicSwitch,
    ::testing::Values(
        MusicSwitchCase{"OnBeforeAnyRequestPlaysNothing", {"on"}, "", "", 0, 0},
        MusicSwitchCase{"OffDestroysTheMusicObject", {"menu", "off"}, "", "", 1, 0},
        MusicSwitchCase{
            "OffThenOnRestartsTheMusicOnANewObject", {"menu", "off", "on"}, "MenuTheme", "MenuTheme", 2, 0},
        MusicSwitchCase{
            "ARequestWhileOffCreatesTheObjectUnstarted", {"off", "gameplay"}, "", "BattleTheme", 0, 0},
        MusicSwitchCase{"ARequestWhileOffPlaysOnceMusicIsOn",
                        {"menu", "off", "gameplay", "on"},
                        "BattleTheme",
                        "BattleTheme",
                        1,
                        1}),
    [](const ::testing::TestParamInfo<MusicSwitchCase>& row) { return std::string(row.param.name); });

TEST_F(AudioManagerTest, TheSwitchesAreCopiedFromTheProgressRecordBeforeTheFirstFrameAndStoredWhenSet) {
    progress.StoreRecord(R"({"isSoundsEnabled": false, "isMusicEnabled": true})");
    // A second manager is needed because the fixture's own has already copied its switches. The
    // record must be stored before the frame below, in which the new one reads it.
    AudioManager* fresh = AudioFixture::CreateManager();
    EXPECT_TRUE(fresh->IsSoundsEnabled()) << "not yet copied at creation";
    Frames(1);
    EXPECT_FALSE(fresh->IsSoundsEnabled());
    EXPECT_TRUE(fresh->IsMusicEnabled());
    fresh->SetMusicEnabled(false);
    EXPECT_NE(progress.Stored().find("\"isMusicEnabled\":false"), std::string::npos);
}

// A plain test without the fixture, since the fixture's SetUp would create a manager. The suite
// setup is therefore called by hand.
TEST(AudioIDWithoutManager, PlayingWithoutAManagerWarnsAndPlaysNothing) {
    Engine::LogCapture log;
    WorldTest::SetUpTestSuite();
    Engine::World world;
    EXPECT_EQ(AudioID(1).Play(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no AudioManager"), 1);
    // The count stays at 1, which shows that an empty reference returns before the missing manager
    // is reported.
    EXPECT_EQ(AudioID(0).Play(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1) << "an empty reference is silent";
}
