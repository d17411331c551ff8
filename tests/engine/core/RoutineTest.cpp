// Routine timings against the frame steps, stopping, and death with the owner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

// Component whose coroutines log every resume together with the frame it happened in, so a test
// compares one list of strings and checks both the order of the steps and their timing. The
// members only return routines; nothing is logged until a test hands one to StartRoutine.
class Host : public Engine::Component {
public:
    std::vector<std::string> log;
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Engine::Time::FrameCount()));
    }

    Engine::Routine Delay(float seconds) {
        Note("start");
        co_await Engine::Wait::Seconds(seconds);
        Note("resumed");
    }
    Engine::Routine NextThenEnd() {
        co_await Engine::Wait::NextFrame();
        Note("next");
        co_await Engine::Wait::EndOfFrame();
        Note("end");
    }
    // The flag must outlive the routine, as only its address is kept. The 64-character label is
    // too long for the usual small-string buffer, so the condition owns heap memory while it is
    // stored and tested.
    Engine::Routine UntilFlag(bool* flag) {
        // The awaiter is a named local: GCC 12 destroys the captures of a lambda written inside a co_await
        // expression twice.
        auto wait =
            Engine::Wait::Until([flag, label = std::string(64, 'x')] { return *flag && !label.empty(); });
        co_await wait;
        Note("flag");
    }
    Engine::Routine Child() {
        co_await Engine::Wait::NextFrame();
        Note("child");
    }
    Engine::Routine Parent() {
        co_await Child();
        Note("parent");
    }
    // Has no end of its own, which suits the tests on stopping, deactivation and destruction: only
    // something outside can end it.
    Engine::Routine Forever() {
        while (true) {
            co_await Engine::Wait::NextFrame();
            Note("tick");
        }
    }
    Engine::Routine Signal(Engine::WaitSignal* s) {
        co_await *s;
        Note("signal");
    }
};

}  // namespace

class Routines : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        host = Engine::SceneObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(Routines, WaitSecondsNeverResumesInTheFrameItBeganEvenForZero) {
    struct Case {
        float seconds;
        std::string resumedAt;
    };
    // Zero and negative waits still cost one frame. 1/60 s is over at the first frame and 0.05 s,
    // three such steps, at the third.
    for (Case c : {Case{0, "resumed@1"}, Case{-1, "resumed@1"}, Case{1.0f / 60.0f, "resumed@1"},
                   Case{0.05f, "resumed@3"}}) {
        host->log.clear();
        long long base = Engine::Time::FrameCount();
        Engine::StartRoutine(host, host->Delay(c.seconds));
        ASSERT_EQ(host->log.size(), 1u) << "first step runs inside StartRoutine";
        Frames(5);
        ASSERT_EQ(host->log.size(), 2u);
        // substr(8) skips "resumed@" and leaves the offset. The cases share one world whose frame
        // count runs on, so the offset is added to the base: the second case starts at frame 5 and
        // expects "resumed@6".
        std::string expected = "resumed@" + std::to_string(base + std::stoll(c.resumedAt.substr(8)));
        EXPECT_EQ(host->log[1], expected) << "seconds " << c.seconds;
    }
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    Engine::StartRoutine(host, host->NextThenEnd());
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"next@1", "end@1"}));
}

TEST_F(Routines, ConditionIsTestedOncePerFrame) {
    bool flag = false;
    Engine::StartRoutine(host, host->UntilFlag(&flag));
    Frames(2);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"flag@3"}));
}

TEST_F(Routines, ParentResumesWhenItsChildEnds) {
    Engine::StartRoutine(host, host->Parent());
    Frames(1);
    // The child's end resumes the parent within the same frame; waiting for the child costs no
    // extra frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child@1", "parent@1"}));
}

TEST_F(Routines, StoppedRoutineNeverResumesAndStoppingTwiceIsHarmless) {
    Engine::RoutineHandle h = Engine::StartRoutine(host, host->Forever());
    Engine::StartRoutine(host, host->Delay(0.0f));
    // Forever has logged nothing yet, as it waits before its first tick, while Delay has already
    // logged "start@0".
    EXPECT_EQ(host->RunningRoutineCount(), 2);
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(host->RunningRoutineCount(), 1) << "the delay has ended";
    Engine::StopRoutine(h);
    Engine::StopRoutine(h);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@0", "tick@1", "resumed@1", "tick@2"}));
}

TEST_F(Routines, RoutinesDieWithDeactivationButNotWithDisabling) {
    Engine::RoutineHandle h = Engine::StartRoutine(host, host->Forever());
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(host->log.size(), 1u);
    // Unlike disabling, deactivating the owner ends the routine at once, before another frame
    // runs.
    host->Owner()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(Routines, RoutinesDieWhenTheirComponentIsDestroyed) {
    Engine::RoutineHandle h = Engine::StartRoutine(host, host->Forever());
    Engine::Destroy(host->Owner());
    // The handle may still be asked after its component is gone, whereas host is not touched
    // again.
    EXPECT_FALSE(h.IsRunning());
    Frames(2);  // no use after free under the sanitizer
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    host->Owner()->SetActive(false);
    Engine::RoutineHandle h = Engine::StartRoutine(host, host->Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Cannot start a routine"), 1);
}

TEST_F(Routines, SignalResumesWaitersAtOnce) {
    Engine::WaitSignal signal;
    Engine::StartRoutine(host, host->Signal(&signal));
    Frames(1);
    EXPECT_TRUE(host->log.empty());
    // No frame runs between Fire and the check, so the waiter must resume inside Fire itself,
    // still stamped with frame 1.
    signal.Fire();
    EXPECT_EQ(host->log, (std::vector<std::string>{"signal@1"}));
}
