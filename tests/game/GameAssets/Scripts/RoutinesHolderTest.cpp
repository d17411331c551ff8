// The boot scene's routine host: when each routine's callback runs, the exact values of AnimateValue, and
// what happens without a holder or when the holder goes.

#include "GameAssets/Scripts/RoutinesHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

using Morvent::RoutinesHolder;

namespace {

// Runs `action` once, from its first per-frame call (frame step 5).
class RunInFrame : public Engine::Component {
public:
    // Empty after its one run; with an empty action a frame does nothing.
    std::function<void()> action;

protected:
    void OnFrame() override {
        // The field is cleared before the call, not after it, so an action that sets a new one
        // from inside keeps it for the next frame.
        if (action) std::exchange(action, nullptr)();
    }
};

}  // namespace

// Each test starts with a holder in place and a fixed frame time, which lets the tests state the
// exact frame of a callback. Routines are started through the static methods; the `holder` pointer
// serves mainly to destroy the holder.
class RoutinesHolderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->SetFrameTime(kFrame);
        holder = Engine::SceneObject::Create("RoutinesHolder")->AddComponent<RoutinesHolder>();
    }
    // Runs `action` inside the next frame's per-frame step and returns that frame's number.
    long long DuringNextFrame(std::function<void()> action) {
        // The action has run by the time this method returns, so it may capture the caller's
        // locals by reference.
        auto* runner = Engine::SceneObject::Create("Runner")->AddComponent<RunInFrame>();
        runner->action = std::move(action);
        Frames(1);
        return Engine::Time::FrameCount();
    }

    static constexpr float kFrame = 0.125f;  // exact in binary, so elapsed times add up exactly
    RoutinesHolder* holder = nullptr;
};

TEST_F(RoutinesHolderTest, TheHolderPublishesItselfAsTheBootSceneService) {
    EXPECT_EQ(RoutinesHolder::Instance(), holder);
}

// `framesAfterStart` is counted from the number of the frame in which the starting call is made,
// so 1 means the first frame run after it.
struct DelayCase {
    float delay;
    long long framesAfterStart;
};

class InvokeAfterDelayTiming : public RoutinesHolderTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeAfterDelayTiming, TheCallbackRunsInTheFirstFrameWhoseElapsedTimeReachesTheDelay) {
    const DelayCase row = GetParam();
    const long long start = Engine::Time::FrameCount();
    long long ranIn = -1;
    Engine::RoutineHandle handle =
        RoutinesHolder::InvokeAfterDelay(row.delay, [&] { ranIn = Engine::Time::FrameCount(); });
    EXPECT_EQ(ranIn, -1) << "never inside the starting call";
    EXPECT_TRUE(handle.IsRunning());
    // Five frames are more than the longest row needs, which is 3, so the routine must also have
    // ended by itself.
    Frames(5);
    EXPECT_EQ(ranIn, start + row.framesAfterStart) << "delay " << row.delay;
    EXPECT_FALSE(handle.IsRunning());
}

// With 0.125 s per frame, a delay of 0.2 is passed at 0.25 in frame 2, 0.25 is reached exactly in
// frame 2, and 0.26 has to wait for 0.375 in frame 3. Zero and negative delays still take one
// frame, because the callback does not run inside the starting call.
INSTANTIATE_TEST_SUITE_P(Rows, InvokeAfterDelayTiming,
                         ::testing::Values(DelayCase{0.0f, 1}, DelayCase{-1.0f, 1}, DelayCase{0.125f, 1},
                                           DelayCase{0.2f, 2}, DelayCase{0.25f, 2}, DelayCase{0.26f, 3}));

TEST_F(RoutinesHolderTest, EndOfFrameRunsInTheStartingFrameAndNextFrameInTheFollowingOne) {
    long long endOfFrame = -1;
    long long nextFrame = -1;
    // Both routines are started from inside a running frame, since only there does the end of the
    // current frame differ from the next frame.
    const long long started = DuringNextFrame([&] {
        RoutinesHolder::InvokeAfterEndOfFrame([&] { endOfFrame = Engine::Time::FrameCount(); });
        RoutinesHolder::InvokeOnNextFrame([&] { nextFrame = Engine::Time::FrameCount(); });
        EXPECT_EQ(endOfFrame, -1);
        EXPECT_EQ(nextFrame, -1);
    });
    // The helper has run its frame to the end, so this callback has already come, while the other
    // one needs one more frame.
    EXPECT_EQ(endOfFrame, started);
    Frames(1);
    EXPECT_EQ(nextFrame, started + 1);
}

TEST_F(RoutinesHolderTest, AnimateValuePassesFromAtTheStartRisingValuesAndExactlyToAtTheEnd) {
    std::vector<float> values;
    RoutinesHolder::AnimateValue(0.0f, 10.0f, 0.75f, [&](float v) { values.push_back(v); });
    ASSERT_EQ(values, std::vector<float>{0.0f}) << "the first value comes inside the starting call";
    // Ten frames are more than the seven that the animation uses, so the size of 8 (one value at
    // the start, six on the way, one closing) also shows that nothing is passed after the end.
    Frames(10);
    // t = 0.125 .. 0.75 in six frames by the formula (the last one lands exactly on the duration and
    // gives 10), then one more frame passes `to` once more.
    ASSERT_EQ(values.size(), 8u);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        EXPECT_LE(values[i], 10.0f);
    }
    // After one frame, 0.125 of 0.75 s has passed, a sixth of the way, so the value is about
    // 1.667. A sixth has no exact binary form, hence the tolerance; the end value is compared
    // exactly.
    EXPECT_NEAR(values[1], 10.0f / 6.0f, 1e-5f);
    EXPECT_EQ(values[6], 10.0f);
    EXPECT_EQ(values.back(), 10.0f);
}

// `atStart` lists the values passed inside the starting call. `afterOneFrame` is the whole list
// with those included; the test compares it after three frames, so a late extra value fails too.
struct AnimateEdgeCase {
    float duration;
    std::vector<float> atStart;
    std::vector<float> afterOneFrame;
};

class AnimateValueEdges : public RoutinesHolderTest, public ::testing::WithParamInterface<AnimateEdgeCase> {};

TEST_P(AnimateValueEdges, ZeroAndNegativeDurationsPassTheirValuesAtTheDocumentedMoments) {
    const AnimateEdgeCase& row = GetParam();
    std::vector<float> values;
    RoutinesHolder::AnimateValue(2.0f, 5.0f, row.duration, [&](float v) { values.push_back(v); });
    EXPECT_EQ(values, row.atStart);
    Frames(3);
    EXPECT_EQ(values, row.afterOneFrame);
}

// A zero duration passes 2 at once and 5 in a later frame. A negative one skips the start value,
// passes 5 at once and then nothing more.
INSTANTIATE_TEST_SUITE_P(Rows, AnimateValueEdges,
                         ::testing::Values(AnimateEdgeCase{0.0f, {2.0f}, {2.0f, 5.0f}},
                                           AnimateEdgeCase{-1.0f, {5.0f}, {5.0f}}));

TEST_F(RoutinesHolderTest, EmptyCallbacksEndTheirRoutinesWithoutEffect) {
    // An empty callback is accepted at the start, and the routine still ends normally. Calling an
    // empty std::function would throw, so the holder has to test it first.
    Engine::RoutineHandle delay = RoutinesHolder::InvokeAfterDelay(0.0f, nullptr);
    Engine::RoutineHandle next = RoutinesHolder::InvokeOnNextFrame(nullptr);
    Engine::RoutineHandle end = RoutinesHolder::InvokeAfterEndOfFrame(nullptr);
    Frames(2);
    EXPECT_FALSE(delay.IsRunning());
    EXPECT_FALSE(next.IsRunning());
    EXPECT_FALSE(end.IsRunning());
}

TEST_F(RoutinesHolderTest, AStoppedRoutineNeverRunsItsCallback) {
    bool ran = false;
    // The delay would be reached in the second frame, so stopping after the first is in time, and
    // the three frames that follow go well past it.
    Engine::RoutineHandle handle = RoutinesHolder::InvokeAfterDelay(0.25f, [&] { ran = true; });
    Frames(1);
    handle.Stop();
    Frames(3);
    EXPECT_FALSE(ran);
}

TEST_F(RoutinesHolderTest, RoutinesDieWithTheHolder) {
    bool ran = false;
    RoutinesHolder::InvokeAfterDelay(0.25f, [&] { ran = true; });
    // Nothing stops the routine by its handle here; it ends because its host is gone. The
    // published instance is cleared as well, so code that asks for the service later gets null.
    Engine::Destroy(holder->Owner());
    Frames(4);
    EXPECT_FALSE(ran);
    EXPECT_EQ(RoutinesHolder::Instance(), nullptr);
}

TEST_F(RoutinesHolderTest, WithoutAHolderAStartIsRefusedWithAnError) {
    Engine::Destroy(holder->Owner());
    // A frame passes between destroying the holder and the start, so that the start finds no
    // holder.
    Frames(1);
    bool ran = false;
    Engine::RoutineHandle handle = RoutinesHolder::InvokeOnNextFrame([&] { ran = true; });
    Frames(2);
    // A refused start gives the caller an empty handle, and the logged error names the method that
    // was called.
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(ran);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "InvokeOnNextFrame"), 1);
}

TEST_F(RoutinesHolderTest, TheBuildingFormRunsWhereverTheCallerStartsIt) {
    // Serves only as a component to host the routine; its `action` stays empty.
    auto* own = Engine::SceneObject::Create("Own")->AddComponent<RunInFrame>();
    long long ranIn = -1;
    const long long start = Engine::Time::FrameCount();
    // This form builds the routine without starting it, so the caller chooses the host. The delay
    // of 0.25 s takes two frames, and the callback comes in frame 2 although the holder is
    // destroyed right after the start.
    Engine::StartRoutine(
        own, RoutinesHolder::InvokeAfterDelayRoutine(0.25f, [&] { ranIn = Engine::Time::FrameCount(); }));
    Engine::Destroy(holder->Owner());  // the routine belongs to `own`, not to the holder
    Frames(3);
    EXPECT_EQ(ranIn, start + 2);
}

TEST_F(RoutinesHolderTest, WaitForTweenReplacesARunningTweensCompletionAndFinishesAfterIt) {
    bool ownCompletion = false;
    long long finishedIn = -1;
    float value = 0.0f;
    Engine::Tween tween = Engine::Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) {
                              value = v;
                          }).OnComplete([&] { ownCompletion = true; });
    const long long start = Engine::Time::FrameCount();
    // The wait takes over the tween's completion callback, so a handler set earlier is lost; a
    // caller that needs both has to do its own work in the callback passed here. The tween itself
    // still runs to its end value.
    RoutinesHolder::WaitForTween(tween, [&] { finishedIn = Engine::Time::FrameCount(); });
    Frames(4);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(ownCompletion) << "the tween's own completion was replaced";
    // The tween completes at step 7 of frame 2; the wait is tested at step 6, so frame 3.
    EXPECT_EQ(finishedIn, start + 3);
}

TEST_F(RoutinesHolderTest, WaitForTweenOnACompletedTweenFinishesWithoutWaitingForIt) {
    Engine::Tween tween = Engine::Tween::Value(0.0f, 1.0f, 0.125f, [](float) {});
    Frames(2);
    ASSERT_TRUE(tween.IsComplete());
    bool finished = false;
    // The tween's completion already lies in the past, so the wait can end only by finding the
    // tween complete, not by being told of it.
    RoutinesHolder::WaitForTween(tween, [&] { finished = true; });
    Frames(1);
    EXPECT_TRUE(finished);
}

TEST_F(RoutinesHolderTest, WaitForTweenNeverFinishesForAKilledTween) {
    Engine::Tween tween = Engine::Tween::Value(0.0f, 1.0f, 0.5f, [](float) {});
    bool finished = false;
    Engine::RoutineHandle handle = RoutinesHolder::WaitForTween(tween, [&] { finished = true; });
    Frames(1);
    // The tween needs four frames and is killed after one, so it does not complete, and eight more
    // frames do not end the wait. Code that may kill a tween must stop the wait through its
    // handle, or the routine keeps running.
    tween.Kill();
    Frames(8);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(handle.IsRunning()) << "it waits until stopped";
}
