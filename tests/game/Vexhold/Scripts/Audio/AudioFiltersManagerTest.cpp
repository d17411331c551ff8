// The listener's filter manager: which filters it adds before its first frame, easing by a per-frame
// factor, delayed resets and the reverb preset.

#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioNull.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldFixture.h"

using Quenra::Vexhold::AudioFiltersManager;

// The fixture gives each test its own world and null backend. The manager works per frame, so
// tests change targets between calls to Frames and read the filters afterwards.
class AudioFiltersManagerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With frames of 0.25 s, delays of 0.5 s and 1 s end exactly on the second and fourth
        // frame, without rounding.
        world->SetFrameTime(0.25f);
        backend = &Engine::Audio::UseNullBackend();
    }
    // The base teardown runs while the null backend is still installed. The backend is set
    // globally, so it is cleared last and does not carry over into the next test.
    void TearDown() override {
        WorldTest::TearDown();
        Engine::Audio::SetBackend(nullptr);
    }
    // The switches are set after the component is added but before a frame runs. That order works
    // because the manager creates its filters in its first frame, so a test must call Create and
    // then Frames before it reads a filter.
    AudioFiltersManager* Create(bool highPass, bool lowPass, bool reverb) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
        object->AddComponent<Engine::AudioListener>();
        auto* manager = object->AddComponent<AudioFiltersManager>();
        manager->HighPass = highPass;
        manager->LowPass = lowPass;
        manager->Reverb = reverb;
        return manager;
    }

    Engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioFiltersManagerTest, AddsTheSwitchedOnFiltersFullyOpenBeforeItsFirstFrame) {
    AudioFiltersManager* manager = Create(false, true, true);
    // With factor 0 the cutoff covers none of the distance to 500, so the filter keeps its open
    // value after the frame.
    manager->SetLowPass(500.0f, 0.0f);
    EXPECT_EQ(manager->Owner()->GetComponent<Engine::AudioLowPassFilter>(), nullptr);
    Frames(1);
    EXPECT_EQ(manager->HighPassFilter(), nullptr);
    EXPECT_EQ(manager->Owner()->GetComponent<Engine::AudioHighPassFilter>(), nullptr);
    ASSERT_NE(manager->LowPassFilter(), nullptr);
    ASSERT_NE(manager->ReverbFilter(), nullptr);
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 22000.0f) << "a factor of 0 holds it open";
    EXPECT_EQ(manager->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Off);
}

TEST_F(AudioFiltersManagerTest, CutoffsMoveTowardTheirTargetsByTheFactorEveryFrame) {
    AudioFiltersManager* manager = Create(true, true, false);
    Frames(1);
    // Half of the remaining distance is covered per frame: from 22000 toward 2000 gives 12000,
    // then 7000. Unclamped, the factor 3 below would carry the high pass from 10 past its target
    // to 3010.
    manager->SetLowPass(2000.0f, 0.5f);
    manager->SetHightPass(1010.0f, 3.0f);  // clamped to 1: there in one frame
    Frames(1);
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 12000.0f);
    EXPECT_FLOAT_EQ(manager->HighPassFilter()->CutoffFrequency(), 1010.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 7000.0f);
    EXPECT_EQ(backend->Filters().lowPassCutoff, 7000.0f) << "the listener's backend hears it";
    // Open means opposite ends for the two filters: a low pass lets everything through at 22000, a
    // high pass at 10.
    manager->ResetHighPass(1.0f);
    manager->ResetLowPass(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 22000.0f);
    EXPECT_FLOAT_EQ(manager->HighPassFilter()->CutoffFrequency(), 10.0f);
}

TEST_F(AudioFiltersManagerTest, ADelayedResetLeavesTheTargetForTheDelayThenOpensTheFilter) {
    AudioFiltersManager* manager = Create(true, true, false);
    Frames(1);
    manager->SetLowPass(1500.0f, 1.0f);
    manager->SetHightPass(300.0f, 1.0f);
    // The first argument is the easing factor to use after the reset, the second the delay in
    // seconds. The two filters keep separate delays, so the high pass opens at 0.5 s while the low
    // pass waits until 1 s.
    manager->ResetLowPass(0.5f, 1.0f);
    manager->ResetHighPass(0.25f, 0.5f);
    Frames(1);  // 0.25 s
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 1500.0f);
    Frames(1);  // 0.5 s
    EXPECT_FLOAT_EQ(manager->HighPassTarget(), 10.0f);
    EXPECT_FLOAT_EQ(manager->HighPassFactor(), 0.25f);
    Frames(1);  // 0.75 s
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 1500.0f);
    EXPECT_FLOAT_EQ(manager->LowPassFilter()->CutoffFrequency(), 1500.0f);
    Frames(1);  // 1 s
    EXPECT_FLOAT_EQ(manager->LowPassTarget(), 22000.0f);
    EXPECT_FLOAT_EQ(manager->LowPassFactor(), 0.5f);
}

TEST_F(AudioFiltersManagerTest, TheReverbPresetIsSetAtOnceAndResetToOff) {
    AudioFiltersManager* manager = Create(false, false, true);
    manager->SetReverp(Engine::AudioReverbPreset::Cave);  // before the filter exists: nothing
    Frames(1);
    // The early preset is not kept and applied once the filter appears.
    EXPECT_EQ(manager->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Off);
    // No frame runs between these calls and their checks: the preset is neither eased nor delayed.
    manager->SetReverp(Engine::AudioReverbPreset::Hangar);
    EXPECT_EQ(manager->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Hangar);
    manager->ResetReverp();
    EXPECT_EQ(manager->ReverbFilter()->ReverbPreset(), Engine::AudioReverbPreset::Off);
}
