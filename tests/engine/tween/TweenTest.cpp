// Tweens against fixed frame steps of 1/8 s (exact in binary, so clock sums are exact): start capture,
// exact ends, integer steps, loops, sequences, kill versus complete, time kinds, targets and waiting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/WorldFixture.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::Vector3;

namespace {

// A tween of 0.5 s therefore takes four frames and one of 1 s takes eight; the frame counts in the
// tests follow from this.
constexpr float kStep = 0.125f;

// Notes the frame in which its routine resumes, so a test can check both that a wait ended and
// exactly when.
class Waiter : public Engine::Component {
public:
    std::vector<std::string> log;
    // The tween handle is passed by value because a coroutine keeps its own copy of the parameter.
    // A reference could dangle once the caller's handle is gone.
    Engine::Routine WaitFor(Tween tween) {
        co_await tween.WaitForCompletion();
        log.push_back("resumed@" + std::to_string(Engine::Time::FrameCount()));
    }
};

class Tweens : public WorldTest {
protected:
    void SetUp() override {
        // The base has to run first, since the next line already uses the world.
        WorldTest::SetUp();
        world->SetFrameTime(kStep);
        object = Engine::SceneObject::Create("Mover");
    }
    // A linear float tween on `value`, from its value when it starts to `end`.
    Tween FloatTo(float end, float duration) {
        // The value type comes from `end`.
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Runs frames and records `value` after each.
    std::vector<float> Record(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            // One frame for each sample, so entry i is the value after i + 1 frames.
            Frames(1);
            out.push_back(value);
        }
        return out;
    }

    // The getter and setter of FloatTo reach this through the fixture, so all tweens made with it
    // in one test write the same number.
    float value = 0;
    Engine::SceneObject* object = nullptr;
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without a gap from 0 to InOutBack; one added behind it
    // would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::EaseValue(ease, 0.0f), 0.0f) << Engine::EaseName(ease);
        EXPECT_EQ(Engine::EaseValue(ease, 1.0f), 1.0f) << Engine::EaseName(ease);
        Ease parsed = Ease::Linear;
        // The return value matters for Linear, where the output already holds the expected ease
        // before the call.
        EXPECT_TRUE(Engine::TryParseEase(Engine::EaseName(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
}

TEST(Ease, MidpointsMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For the in-out eases the halves mirror each other: InOutQuad gives 2 * 0.25^2 = 0.125 at
    // 0.25 and 1 - 0.125 = 0.875 at 0.75. InExpo at 0.5 is 2^-5 = 0.03125. InBack at 0.5 is
    // 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, so its result may leave the range from 0 to
    // 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Engine::EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << Engine::EaseName(c.ease) << " at " << c.t;
    }
    EXPECT_LT(Engine::EaseValue(Ease::InBack, 0.2f), 0.0f);  // back pulls away before it goes
    Ease unchanged = Ease::OutBack;
    // An unknown name reports false and leaves the output as it was.
    EXPECT_FALSE(Engine::TryParseEase("Bounce", unchanged));
    EXPECT_EQ(unchanged, Ease::OutBack);
}

TEST_F(Tweens, AdvancesFromTheValueItStartsWithAndEndsExactly) {
    value = 2;
    bool done = false;
    Tween t = FloatTo(0.3f, 0.5f).OnComplete([&] { done = true; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(value, 2.0f);  // nothing moves before the first advance
    // Three of the four frames. The change is 0.3 - 2 = -1.7, so the first frame gives 2 - 0.425 =
    // 1.575 and the second 1.15.
    std::vector<float> seen = Record(3);
    EXPECT_NEAR(seen[0], 2.0f - 1.7f * 0.25f, 1e-6f);
    EXPECT_NEAR(seen[1], 2.0f - 1.7f * 0.5f, 1e-6f);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_EQ(value, 0.3f);  // exactly the end, not an interpolation near it
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    value = 0;
    // The delay lasts two frames, so the value can still be changed after the first one.
    Tween t = FloatTo(10, 1.0f).SetDelay(0.25f);
    Frames(1);
    value = 4;  // changed during the delay: the tween must start from here
    Frames(1);  // clock 0.25: the delay ends, start read, no time left over
    EXPECT_EQ(value, 4.0f);
    // Two frames are a quarter of the 1 s duration: 4 + (10 - 4) * 0.25 = 5.5. Had the start been
    // read at creation, the result would be 2.5.
    Frames(2);
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.25f, 1e-5f);
}

TEST_F(Tweens, IntegerTweenRoundsEachStepAndEndsOnTheEndValue) {
    std::vector<int> steps;
    // 0.875 s is seven frames, so the last frame lands exactly on the end.
    Tween::Value(0, 10, 0.875f, [&](int v) { steps.push_back(v); }).SetEase(Ease::Linear);
    Frames(7);
    // 10/7 per step: 1.43, 2.86, 4.29, 5.71, 7.14, 8.57, then exactly 10.
    EXPECT_EQ(steps, (std::vector<int>{1, 3, 4, 6, 7, 9, 10}));

    std::vector<int> overshoot;
    // 0.3 s is not a whole number of frames: the third one reaches 0.375 s and must stop at the
    // end. After the second, OutBack is already past it, at about 258.6, so the last entry has to
    // come back to 250.
    Tween::Value(3, 250, 0.3f, [&](int v) { overshoot.push_back(v); }).SetEase(Ease::OutBack);
    Frames(3);
    ASSERT_FALSE(overshoot.empty());
    EXPECT_EQ(overshoot.back(), 250);
}

TEST_F(Tweens, GameTimeTweensWaitWhileUnscaledOnesRun) {
    float scaled = 0;
    float unscaled = 0;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1.0f).SetEase(Ease::Linear);
    Tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    // A scale of 0 stops game time, but frames still run and the unscaled clock goes on.
    Engine::Time::SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    // The scaled tween goes on from where it stood and does not catch up: two frames give 0.25,
    // while the unscaled one has run for four and is at 0.5.
    Engine::Time::SetTimeScale(1);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(Tweens, KillStopsWithoutCompletingAndKillCompleteWritesTheEnd) {
    int completions = 0;
    Tween killed = FloatTo(8, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    killed.Kill();
    // Two of eight frames on the way from 0 to 8, so the value stays at 2.
    const float held = value;
    Frames(10);
    EXPECT_EQ(value, held);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(killed.IsKilled());
    EXPECT_FALSE(killed.IsComplete());
    killed.Kill(true);  // already ended: harmless
    EXPECT_EQ(completions, 0);

    // Starts from the 2 that the killed tween left behind; Kill(true) writes -3 without playing
    // the remaining seven frames.
    Tween completed = FloatTo(-3, 1.0f).OnComplete([&] { ++completions; });
    Frames(1);
    completed.Kill(true);
    EXPECT_EQ(value, -3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(completed.IsComplete());
    // Runs past the original duration to show that the completion does not fire a second time.
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillCompleteBeforeTheFirstAdvanceStillUsesTheStartForRelativeEnds) {
    value = 5;
    Tween t = FloatTo(2, 1.0f).SetRelative();
    // No frame has run, so no start has been read yet. The kill has to read the 5 first, as the
    // relative end is 5 + 2 = 7.
    t.Kill(true);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(Tweens, SettingTheCompletionAgainReplacesIt) {
    std::vector<std::string> calls;
    Tween t = FloatTo(1, 0.25f).OnComplete([&] { calls.push_back("first"); });
    t.OnComplete([&] { calls.push_back("second"); });
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(Tweens, KillTweensOfReachesOnlyThatTargetsTweens) {
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    float a = 0;
    float b = 0;
    int completions = 0;
    // Both tweens aimed at the object write the same variable, but only this one has a completion,
    // so a count of 1 is expected below.
    Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1.0f).SetTarget(object).OnComplete([&] {
        ++completions;
    });
    Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1.0f).SetTarget(object);
    Tween kept = Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1.0f).SetTarget(other);
    // Returns how many tweens it ended, and the true argument makes them write their end values.
    EXPECT_EQ(Tween::KillTweensOf(object, true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(kept.IsActive());
    // Tweens that have ended are no longer counted, so a second call finds none.
    EXPECT_EQ(Tween::KillTweensOf(object), 0);
    EXPECT_EQ(Tween::KillTweensOf(other), 1);
    EXPECT_FALSE(kept.IsActive());
    // Without the argument the tweens are killed, not completed.
    EXPECT_FALSE(kept.IsComplete());
}

TEST_F(Tweens, DestroyingTheTargetKillsItsTweensSilently) {
    Engine::Transform* transform = object->GetTransform();
    int completions = 0;
    Tween move = Tween::LocalMove(transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Tied to the object only through its target: the getter and setter use the fixture's number,
    // which goes on existing.
    Tween viaTarget = FloatTo(5, 1.0f).SetTarget(object).OnComplete([&] { ++completions; });
    // The waiting routine belongs to another object, so destroying the target cannot be what stops
    // it. An empty log then shows that the kill itself never resumes a wait.
    Engine::SceneObject* watcher = Engine::SceneObject::Create("Watcher");
    auto* outside = watcher->AddComponent<Waiter>();
    Engine::StartRoutine(outside, outside->WaitFor(move));
    Frames(2);
    const Vector3 held = transform->LocalPosition();
    const float heldValue = value;
    EXPECT_NE(held.x, 0.0f);

    Engine::Destroy(object);  // marked now; removed at step 11 of the next frame
    Frames(1);
    EXPECT_EQ(value, heldValue);  // no write in the frame the target was marked
    EXPECT_TRUE(move.IsKilled());
    EXPECT_TRUE(viaTarget.IsKilled());
    // Longer than the eight frames either tween would have taken, so a late completion would show
    // up.
    Frames(12);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(outside->log.empty());
}

TEST_F(Tweens, AShortcutDiesWithItsTransformWhateverItsTarget) {
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", object);
    // The target stays alive throughout. The child goes with its destroyed parent, and the tween
    // ends because the transform it writes is gone.
    Tween t = Tween::LocalMove(child->GetTransform(), {1, 0, 0}, 1.0f).SetTarget(other);
    Frames(1);
    Engine::Destroy(object);
    Frames(2);
    EXPECT_TRUE(t.IsKilled());
}

TEST_F(Tweens, ARoutineWaitingForATweenResumesAtItsCompletionAndNeverAfterAKill) {
    auto* waiter = object->AddComponent<Waiter>();
    // Two tweens of equal length wait side by side, so the kill is the only difference between
    // them.
    Tween finishing = FloatTo(1, 0.25f);
    Tween killed = FloatTo(1, 0.25f);
    Engine::StartRoutine(waiter, waiter->WaitFor(finishing));
    Engine::StartRoutine(waiter, waiter->WaitFor(killed));
    Frames(1);
    killed.Kill();
    Frames(5);
    // 0.25 s is two frames, hence frame 2. The routine on the killed tween adds nothing, even
    // after further frames.
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"resumed@2"}));
    // Waiting on a tween that already completed does not suspend.
    Engine::StartRoutine(waiter, waiter->WaitFor(finishing));
    // No frame runs between starting the routine and this check, so the second entry shows that it
    // ran through at once.
    EXPECT_EQ(waiter->log.size(), 2u);
}

TEST_F(Tweens, ATweenMadeDuringTheTweenStepFirstAdvancesNextFrame) {
    float second = 0;
    Tween later;
    // One frame long, so the completion fires inside the first tween step and creates the new
    // tween in the middle of it.
    FloatTo(1, 0.125f).OnComplete([&] {
        later = Tween::To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 0.5f)
                    .SetEase(Ease::Linear);
    });
    Frames(1);
    // The new tween exists but has not moved. Advancing it in the same step would have put it at
    // 0.25 one frame too early.
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(second, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(Tweens, LoopsRestartGoBackAndForthOrAddTheirChange) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each frame, 0.25 s loops of 0 -> 4, three loops
    };
    // A loop takes two frames, so odd samples are halfway points. Restart shows 0 at each inner
    // end and 4 only at the last. Yoyo goes up, down and up again. Incremental moves each loop on
    // by the change of 4, ending at 3 * 4 = 12.
    const Case cases[] = {
        {LoopType::Restart, {2, 0, 2, 0, 2, 4}},
        {LoopType::Yoyo, {2, 4, 2, 0, 2, 4}},
        {LoopType::Incremental, {2, 4, 6, 8, 10, 12}},
    };
    for (const Case& c : cases) {
        value = 0;
        int completions = 0;
        FloatTo(4, 0.25f).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        std::vector<float> seen = Record(6);
        // A loop end reached exactly shows the next loop's start (restart) or the turn (yoyo).
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
        // The completion belongs to the whole run, not to each loop.
        EXPECT_EQ(completions, 1);
        // After the last loop nothing writes the value any more.
        Frames(2);
        EXPECT_EQ(value, c.expected.back());
    }
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    Tween t = FloatTo(1, 0.25f).SetLoops(-1, LoopType::Incremental);
    // 80 frames are 10 s, or 40 loops that each add 1.
    Frames(80);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 40.0f);
    Frames(1);
    // One more frame has brought the value to 40.5. As there is no last loop to jump to,
    // completing means finishing the current one at 41.
    t.Kill(true);  // ends the loop in progress
    EXPECT_FLOAT_EQ(value, 41.0f);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(Tweens, YoyoPlaysTheEasedLoopBackwardsInTime) {
    // Replaces the linear ease that FloatTo sets. Each loop takes four frames, so the eight
    // samples cover one way out and one way back.
    FloatTo(1, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    std::vector<float> seen = Record(8);
    EXPECT_FLOAT_EQ(seen[0], 0.0625f);  // InQuad(0.25)
    // The first step back stands at three quarters of the loop: 0.75^2 = 0.5625. Easing the return
    // trip afresh would give 1 - 0.0625 = 0.9375 instead.
    EXPECT_FLOAT_EQ(seen[4], 0.5625f);  // backwards: InQuad(0.75)
    EXPECT_FLOAT_EQ(seen[6], 0.0625f);
    EXPECT_EQ(seen[7], 0.0f);
}

TEST_F(Tweens, SequenceRunsItsPartsCallbacksAndOneCompletionAtFixedSteps) {
    float x = 0;
    float y = 0;
    std::vector<std::string> calls;
    // Makes the tweens up front, yet each reads its start only when its turn in the sequence
    // comes.
    auto tweenX = [&](float end, float duration) {
        return Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    Tween joined =
        Tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 2, 0.125f).SetEase(Ease::Linear);
    // Join starts its tween together with the last appended one and does not lengthen the
    // sequence, as y needs only 0.125 s. The total is 0.25 + 0.125 + 0.25 = 0.625 s, or five
    // frames.
    Tween seq =
        Tween::Sequence()
            .Append(tweenX(1, 0.25f))
            .Join(joined)
            .AppendCallback([&] { calls.push_back("middle x=" + std::to_string(static_cast<int>(x))); })
            .AppendInterval(0.125f)
            .Append(tweenX(3, 0.25f))  // starts from wherever x is at 0.375 s
            .OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.625f);
    struct Step {
        float x, y;
        size_t calls;
    };
    // After frame 1, x is halfway and y is done. Frame 2 ends the first move and fires the
    // callback, frame 3 is the interval, and frames 4 and 5 move x from 1 to 3. The sixth row
    // checks that nothing happens after the end.
    const Step expected[] = {{0.5f, 2, 0}, {1, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {3, 2, 2}};
    for (const Step& s : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(x, s.x) << "frame " << Engine::Time::FrameCount();
        EXPECT_FLOAT_EQ(y, s.y) << "frame " << Engine::Time::FrameCount();
        EXPECT_EQ(calls.size(), s.calls) << "frame " << Engine::Time::FrameCount();
    }
    // The callback sees x = 1, so the part before it has written its end by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"middle x=1", "done"}));
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_TRUE(joined.IsComplete());
}

TEST_F(Tweens, SequenceOwnsItsTweensAndRefusesLateContents) {
    Tween part = FloatTo(1, 0.5f);
    // Append takes the tween over, and from here on only the sequence advances it.
    Tween seq = Tween::Sequence().AppendInterval(0.25f).Append(part);
    Frames(1);
    EXPECT_EQ(value, 0.0f);  // held by the sequence, not advancing on its own
    // The sequence has advanced once, so its contents are fixed. The refused tween is not lost; it
    // goes on as an independent one, which the count below includes.
    seq.Append(FloatTo(5, 0.1f));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "only before it first advances"), 1);
    // The part already belongs to the first sequence, so the second one refuses it and stays
    // empty.
    Tween::Sequence().Append(part);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Only a fresh tween"), 1);
    // The outer sequence, the refused tween (running on its own) and the new empty sequence.
    EXPECT_EQ(world->GetSystem<Engine::TweenSystem>().ActiveCount(), 3);
}

TEST_F(Tweens, KillCompleteOnASequenceRunsWhatIsLeftInOrder) {
    float x = 0;
    std::vector<std::string> calls;
    Tween seq = Tween::Sequence()
                    .Append(Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 4, 0.5f))
                    .AppendCallback([&] { calls.push_back("callback"); })
                    .OnComplete([&] { calls.push_back("done"); });
    Frames(1);
    // One of four frames has run. The kill brings the tween to 4, then fires the callback, then
    // the completion, in the order in which they would have come.
    seq.Kill(true);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "done"}));

    calls.clear();
    Tween silent =
        Tween::Sequence().AppendInterval(0.25f).AppendCallback([&] { calls.push_back("callback"); });
    // A plain kill drops what is left: the callback would have been due at 0.25 s, within the
    // frames that follow.
    silent.Kill();
    Frames(4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Tweens, ARestartingSequenceRewindsItsPartsAndFiresItsCallbacksEachLoop) {
    float x = 0;
    int callbacks = 0;
    Tween::Sequence()
        .Append(Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 6, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(x);
    }
    // Each loop takes four frames. The second part starts at 2 and is halfway at 4. Its end at 6
    // falls on the restart, where x is rewound to 0 instead, so 6 only shows after the last loop.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 4, 0, 1, 2, 4, 6}));
    // The callback fires once for each loop.
    EXPECT_EQ(callbacks, 2);
}

TEST_F(Tweens, TransformShortcutsMoveScaleAndRotate) {
    Engine::Transform* parent = object->GetTransform();
    parent->SetPosition({10, 0, 0});
    Engine::Transform* child = Engine::SceneObject::Create("Child", object)->GetTransform();
    // The scale first: the move then writes the world position under the parent's new scale.
    Tween::Scale(parent, 3.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Move(child, {14, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(child->Position().x, 14.0f, 1e-5f);
    // A single number scales the three axes alike. The end is written as given, so an exact
    // comparison holds.
    EXPECT_EQ(parent->LocalScale(), Vector3(3, 3, 3));

    // Relative, so 1 is added to y and the x reached by the world move stays.
    Tween::LocalMove(child, {0, 1, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(child->LocalPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(child->LocalPosition().x, 4.0f / 3.0f, 1e-4f);  // 4 world units under a parent of scale 3

    Tween::Scale(child, Vector3(1, 2, 3), 0.25f);
    Frames(2);
    EXPECT_EQ(child->LocalScale(), Vector3(1, 2, 3));
}

TEST_F(Tweens, AbsoluteRotationTakesTheShortWayAndRelativeIncrementalLoopsSpin) {
    Engine::Transform* t = object->GetTransform();
    t->SetLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // The difference of angles is compared because 0 and 360 are the same direction; a raw reading
    // of 359.9999 would fail against 0.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(t->LocalEulerAngles().y, 0.0f), 0.0f,
                1e-3f);  // 350 -> 360, not via 180
    Frames(2);
    EXPECT_NEAR(t->LocalEulerAngles().y, 10.0f, 1e-3f);

    Engine::Transform* spinner = Engine::SceneObject::Create("Spinner")->GetTransform();
    // Each loop goes on from where the last one ended and adds another 90 degrees.
    Tween spin = Tween::LocalRotate(spinner, {0, 90, 0}, 0.25f)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    Frames(3);  // 0.375 s: one and a half quarter turns
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 135.0f, 1e-3f);
    Frames(5);  // 1 s: a full turn
    // Compares rotations instead of angles, since a full turn may read as just below 360 or as 0.
    EXPECT_TRUE(
        Engine::Quaternion::ApproximatelyEqual(spinner->LocalRotation(), Engine::Quaternion::Identity()));
    Frames(1);
    // Nine frames are 1.125 s, or four and a half loops: 405 degrees, which reads as 45.
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(Tweens, LocalJumpRisesByItsHeightAtMidJump) {
    Engine::Transform* t = object->GetTransform();
    Tween::LocalJump(t, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(2);  // s = 0.25: 2 * 4 * 0.25 * 0.75
    EXPECT_NEAR(t->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t->LocalPosition().y, 1.5f, 1e-5f);
    // At s = 0.5 the same formula gives 2 * 4 * 0.5 * 0.5 = 2, the full height.
    Frames(2);  // mid-jump
    EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->LocalPosition().y, 2.0f, 1e-5f);
    Frames(4);
    EXPECT_EQ(t->LocalPosition(), Vector3(4, 0, 0));

    // The end is where the transform already stands, so only the height changes. With two jumps in
    // 1 s each takes four frames and peaks after two.
    Tween::LocalJump(t, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(2);  // middle of the first of two jumps
    EXPECT_NEAR(t->LocalPosition().y, 1.0f, 1e-5f);
    Frames(2);  // between the jumps: back on the line
    EXPECT_NEAR(t->LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(Tweens, OtherValueTypesInterpolateAndEndExactly) {
    Engine::Color colour = Engine::Color::Black();
    Engine::Vector2 point;
    Engine::Quaternion rotation;
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0, 90, 0);
    Tween::To<Engine::Color>([&] { return colour; }, [&](Engine::Color c) { colour = c; },
                             Engine::Color::White(), 0.5f)
        .SetEase(Ease::Linear);
    // The value type is spelled out, so the end can be given as a braced list, from which it could
    // not be deduced.
    Tween::To<Engine::Vector2>([&] { return point; }, [&](Engine::Vector2 p) { point = p; }, {2, -2}, 0.5f)
        .SetEase(Ease::Linear);
    Tween::To<Engine::Quaternion>([&] { return rotation; }, [&](Engine::Quaternion q) { rotation = q; },
                                  turned, 0.5f)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(point.x, 1.0f);
    EXPECT_NEAR(rotation.EulerAngles().y, 45.0f, 1e-3f);
    // The ends are compared exactly, the rotation too, because the last step writes the given
    // value and not an interpolated one.
    Frames(2);
    EXPECT_EQ(colour, Engine::Color::White());
    EXPECT_EQ(point, Engine::Vector2(2, -2));
    EXPECT_EQ(rotation, turned);
}

TEST_F(Tweens, ANullTransformGivesAnEmptyHandleThatDoesNothing) {
    // A missing transform is reported in the log, and the caller still gets a handle back.
    Tween t = Tween::LocalMove(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "null"), 1);
    // Each setter on the empty handle returns something that can be chained further, so callers
    // need no check in between.
    t.SetEase(Ease::InBack).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(t.IsActive());
    // Kill(true) has nothing to finish here and does not turn the empty handle into a completed
    // tween.
    EXPECT_FALSE(t.IsComplete());
}
