// The frame-rate display: its average over the sampled frames and the label format.

#include "GameAssets/Scripts/UI/FPSCounter.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

using Morvent::UI::FPSCounter;

class FPSCounterTest : public WorldTest {
protected:
    // The label's text is the counter's format, so it has to be set before the counter starts to
    // write numbers over it. The object stays inactive until the label, the format and the sample
    // count are in place.
    FPSCounter* Make(const char* format, int samples) {
        Engine::SceneObject* object = Engine::SceneObject::Create("FPS");
        object->SetActive(false);
        label = object->AddComponent<Engine::Text>();
        label->SetText(format);
        FPSCounter* counter = object->AddComponent<FPSCounter>();
        counter->valueText = label;
        counter->averageSampleCount = samples;
        object->SetActive(true);
        return counter;
    }
    Engine::Text* label = nullptr;
};

// After one frame 29 of the 30 slots are still empty, yet the display must already read 60, not 60
// / 30 = 2.
TEST_F(FPSCounterTest, ASteadySixtyFramesPerSecondShowsSixtyFromTheFirstFrameOn) {
    world->SetFrameTime(1.0f / 60.0f);
    Make("FPS: {0}", 30);
    Frames(1);
    EXPECT_EQ(label->GetText(), "FPS: 60");
    Frames(40);
    EXPECT_EQ(label->GetText(), "FPS: 60");
}

TEST_F(FPSCounterTest, TheAverageCoversOnlyTheLastSamplesAndIgnoresEmptySlots) {
    world->SetFrameTime(0.1f);  // 10 frames per second
    FPSCounter* counter = Make("{0} fps ({0})", 4);
    Frames(3);
    // Three samples sit in four slots; counting the empty one as zero would give 7.5.
    EXPECT_NEAR(counter->Average(), 10.0f, 1e-3f);
    world->SetFrameTime(0.05f);  // 20 frames per second
    Frames(2);                   // the ring of four now holds 20, 10, 10, 20
    // The average is taken over the rates: (20 + 10 + 10 + 20) / 4 = 15. Averaging the frame times
    // would give about 13.3.
    EXPECT_NEAR(counter->Average(), 15.0f, 1e-3f);
    EXPECT_EQ(label->GetText(), "15 fps (15)");
    Frames(4);  // only 20s left in the ring
    EXPECT_NEAR(counter->Average(), 20.0f, 1e-3f);
}

// A count of zero must behave as one slot, which leaves the latest frame's rate of 1 / 0.25 = 4.
TEST_F(FPSCounterTest, ASampleCountBelowOneStillSamplesOneFrame) {
    world->SetFrameTime(0.25f);
    FPSCounter* counter = Make("{0}", 0);
    Frames(3);
    EXPECT_NEAR(counter->Average(), 4.0f, 1e-4f);
    EXPECT_EQ(label->GetText(), "4");
}
