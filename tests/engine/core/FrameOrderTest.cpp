// The frame order and the component lifecycle, walked frame by frame against the recorded calls; the
// frame table of World.h with each call's FrameStep; the destruction step's pass cap.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "tests/support/WorldFixture.h"

namespace {

// Drives a world frame by frame and compares the strings that components and systems append to
// global lists with the sequence expected. One list, calls, holds lifecycle, frame and focus
// calls; the other, steps, pairs a call with the FrameStep the world reports while it runs. The
// fixture empties calls before a test, and Take hands over what was recorded and clears it, so a
// check covers just what happened since the last one. Destroy only marks its target, so tests run
// a frame afterwards to see the removal.
std::vector<std::string> calls;

class Recorder : public Engine::Component {
public:
    // On an active object Create and Enable run inside AddComponent, before the caller can set a
    // tag, so they are recorded under this default.
    std::string tag = "R";
    void Ping() { calls.push_back(tag + ".Ping"); }
    // Makes Ping reachable by name, which CallLater relies on. A name that is not added here is
    // refused with an error, as the "Nope" case shows.
    template <class T>
    static void RegisterOperations(T& t) {
        t.Add("Ping", &Recorder::Ping);
    }

protected:
    void OnCreate() override { calls.push_back(tag + ".Create"); }
    void OnEnable() override { calls.push_back(tag + ".Enable"); }
    void OnFirstFrame() override { calls.push_back(tag + ".First"); }
    void OnFrame() override { calls.push_back(tag + ".Frame"); }
    void OnPhysicsStep() override { calls.push_back(tag + ".Physics"); }
    void OnLateFrame() override { calls.push_back(tag + ".Late"); }
    void OnEndOfFrame() override { calls.push_back(tag + ".End"); }
    void OnDisable() override { calls.push_back(tag + ".Disable"); }
    void OnDestroy() override { calls.push_back(tag + ".Destroy"); }
};

// Spawns a recorder from its per-frame call on frame 2 and destroys it from there on frame 4.
class Spawner : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> spawned;

protected:
    void OnFrame() override {
        long long frame = Engine::Time::FrameCount();
        if (frame == 2) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Spawned");
            // Inactive while the recorder is added, so that its tag is already S when activation
            // runs Create and Enable.
            o->SetActive(false);
            o->AddComponent<Recorder>()->tag = "S";
            o->SetActive(true);
            spawned = o;
        }
        if (frame == 4) Engine::Destroy(spawned.Get());
    }
};

// Every call of the frame table, each with the step the world reports while it runs.
using StepEntry = std::pair<Engine::FrameStep, std::string>;
std::vector<StepEntry> steps;

// Reads the step at the moment of the call, so an entry pins down both the order of the call and
// the step in which the world made it.
void Step(std::string what) {
    steps.emplace_back(Engine::World::Get().CurrentStep(), std::move(what));
}

class StepSystem : public Engine::WorldSystem {
public:
    void PhysicsStep(float) override { Step("System.PhysicsStep"); }
    void Input() override { Step("System.Input"); }
    void AfterFrame(float) override { Step("System.AfterFrame"); }
    void Animate(float, float) override { Step("System.Animate"); }
    void AfterLateFrame(float) override { Step("System.AfterLateFrame"); }
    void Render() override { Step("System.Render"); }
    // Returning false asks for no further destruction pass, so one frame leaves exactly one entry.
    bool FrameEnd() override {
        Step("System.FrameEnd");
        return false;
    }
};

class StepComponent : public Engine::Component {
public:
    void Ping() { Step("Delayed.Ping"); }
    template <class T>
    static void RegisterOperations(T& t) {
        t.Add("Ping", &StepComponent::Ping);
    }
    // The parameters are taken by value, so the coroutine state holds its own copies and the
    // caller's temporaries may go while the routine is suspended.
    static Engine::Routine Waits(Engine::Wait::Awaiter wait, std::string what) {
        co_await wait;
        Step(what);
    }

protected:
    void OnFirstFrame() override { Step("Component.First"); }
    void OnPhysicsStep() override { Step("Component.Physics"); }
    void OnFrame() override { Step("Component.Frame"); }
    void OnLateFrame() override { Step("Component.Late"); }
    void OnEndOfFrame() override { Step("Component.End"); }
};

// A system whose end-of-frame work asks for another pass of the destruction step `left` more times.
class BusySystem : public Engine::WorldSystem {
public:
    int left = 0;
    // Counts passes. Inside this class the name hides the global list of recorded calls.
    int calls = 0;
    bool FrameEnd() override {
        ++calls;
        // With left = 3 the results are true, true, true, false, so work of this kind settles
        // after left + 1 passes.
        if (left <= 0) return false;
        --left;
        return true;
    }
};

// Records focus calls of components and systems.
class FocusRecorder : public Engine::Component {
protected:
    void OnFocusChanged(bool hasFocus) override { calls.push_back(hasFocus ? "C.Focus" : "C.Blur"); }
};
// The S and C prefixes let one list show that systems hear of a focus change before components do.
class FocusSystem : public Engine::WorldSystem {
public:
    void FocusChanged(bool hasFocus) override { calls.push_back(hasFocus ? "S.Focus" : "S.Blur"); }
};

}  // namespace

// AddComponent does not depend on this line, as Spawner shows, which has none. Recorder and
// StepComponent also offer operations that are called by name.
ENGINE_COMPONENT(Recorder)
ENGINE_COMPONENT(StepComponent)
ENGINE_COMPONENT(FocusRecorder)

class FrameOrder : public WorldTest {
protected:
    // Clearing comes after the base set-up, so calls left over from an earlier test, for instance
    // from objects that went with its world, do not reach this one. The steps list is not cleared
    // here; the test that uses it does that itself.
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
    // Also called with its result dropped, to throw away the calls made by set-up before the part
    // under test.
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
};

TEST_F(FrameOrder, CallsFollowTheFrameTableOverThreeFrames) {
    Engine::SceneObject* a = Engine::SceneObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Recorder>()->tag = "A";
    // Activation runs Create and Enable at once, without waiting for a frame.
    a->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Create", "A.Enable"}));

    world->GetClock().fixedDelta = 1.0f / 60.0f;  // one physics step per frame
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.First", "A.Physics", "A.Frame", "A.Late", "A.End"}));

    Engine::Destroy(a);
    EXPECT_TRUE(a->IsMarked());
    Frames(1);
    // Marked objects get no further frame calls; disable then destroy at the end of the frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Disable", "A.Destroy"}));
    // One more frame shows that the destroy call is not repeated.
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FrameOrder, ASystemAComponentEveryWaitAndADelayedCallRunInTheStepsOfTheFrameTable) {
    using Engine::FrameStep;
    namespace Wait = Engine::Wait;
    // SetUp clears only the other list.
    steps.clear();
    world->GetClock().fixedDelta = 1.0f / 60.0f;  // one physics step per frame
    // The result is dropped: asking for the system is what makes it take part in the frame.
    world->GetSystem<StepSystem>();
    auto* c = Engine::SceneObject::Create("Steps")->AddComponent<StepComponent>();
    // Begun between frames: every wait is due in the next frame.
    Engine::StartRoutine(c, StepComponent::Waits(Wait::Seconds(0), "Wait.Seconds"));
    Engine::StartRoutine(c, StepComponent::Waits(Wait::NextFrame(), "Wait.NextFrame"));
    // The condition already holds, yet the routine must not resume before the Routines step.
    Engine::StartRoutine(c, StepComponent::Waits(Wait::Until([] { return true; }), "Wait.Until"));
    Engine::StartRoutine(c, StepComponent::Waits(Wait::FixedStep(), "Wait.FixedStep"));
    Engine::StartRoutine(c, StepComponent::Waits(Wait::EndOfFrame(), "Wait.EndOfFrame"));
    c->CallLater("Ping", 0);
    // Outside a frame the world reports None, so a call made too early would stand out in the list
    // with that step.
    EXPECT_EQ(world->CurrentStep(), FrameStep::None);
    Frames(1);
    EXPECT_EQ(world->CurrentStep(), FrameStep::None);
    // Where a step calls both, components come before systems. Routines waiting for the fixed step
    // resume after both, while those waiting for the end of the frame resume before the
    // component's own call.
    const std::vector<StepEntry> expected = {
        {FrameStep::FirstFrameCalls, "Component.First"},
        {FrameStep::Physics, "Component.Physics"},
        {FrameStep::Physics, "System.PhysicsStep"},
        {FrameStep::Physics, "Wait.FixedStep"},
        {FrameStep::Input, "System.Input"},
        {FrameStep::Frame, "Component.Frame"},
        {FrameStep::Frame, "System.AfterFrame"},
        // Routines in the order they suspended, then the due delayed calls.
        {FrameStep::Routines, "Wait.Seconds"},
        {FrameStep::Routines, "Wait.NextFrame"},
        {FrameStep::Routines, "Wait.Until"},
        {FrameStep::Routines, "Delayed.Ping"},
        {FrameStep::Animation, "System.Animate"},
        {FrameStep::LateFrame, "Component.Late"},
        {FrameStep::LateFrame, "System.AfterLateFrame"},
        {FrameStep::Render, "System.Render"},
        {FrameStep::EndOfFrame, "Wait.EndOfFrame"},
        {FrameStep::EndOfFrame, "Component.End"},
        {FrameStep::Destruction, "System.FrameEnd"},
    };
    // The whole list is compared, so an extra or repeated call fails just as a missing one does.
    EXPECT_EQ(steps, expected);
}

TEST_F(FrameOrder, TheDestructionStepStopsAtItsPassCapLogsItAndGoesOnInTheNextFrame) {
    constexpr int kCap = Engine::World::kMaxDestructionPasses;
    BusySystem& busy = world->GetSystem<BusySystem>();
    // The first frame uses up kCap passes and leaves 5. The second makes five passes that ask for
    // more and one that does not, so the total becomes kCap + 6.
    busy.left = kCap + 5;
    Frames(1);
    EXPECT_EQ(busy.calls, kCap) << "one call per pass, up to the cap";
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "passes"), 1) << "reaching the cap is logged";
    Frames(1);
    EXPECT_EQ(busy.calls, kCap + 6) << "the five passes left, then the one that settles";
    // Still one warning, because the second frame settles below the cap.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "passes"), 1);

    busy.calls = 0;
    busy.left = 3;
    Frames(1);
    // Three passes that ask for more and one that settles make 3 + 1 = 4.
    EXPECT_EQ(busy.calls, 4);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "passes"), 1) << "work that settles is not logged";
}

TEST_F(FrameOrder, ObjectInstantiatedDuringAFrameStartsNextFrameAndDiesAtItsEnd) {
    Engine::SceneObject* host = Engine::SceneObject::Create("Host");
    host->AddComponent<Spawner>();
    world->GetClock().fixedDelta = 1.0f;  // no physics steps in these frames
    Frames(1);
    Take();
    Frames(1);  // frame 2: spawned inside the per-frame pass; no frame calls before its first-frame call
    // Create and Enable run inside the spawner's own call. The late and end-of-frame calls of
    // frame 2 pass the new object by.
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Create", "S.Enable"}));
    Frames(1);  // frame 3: its first frame call at step 2, then the per-frame calls
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.First", "S.Frame", "S.Late", "S.End"}));
    Frames(1);  // frame 4: marked by the spawner's per-frame call, which runs first: no more calls
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Disable", "S.Destroy"}));
}

TEST_F(FrameOrder, InactiveObjectHasComponentsButNoCallsUntilActivated) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Parent");
    o->SetActive(false);
    // The child is active itself; its parent's state alone keeps its component from being created.
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", o);
    Recorder* r = child->AddComponent<Recorder>();
    r->tag = "C";  // fields writable before any call
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->IsCreated());
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Create", "C.Enable"}));
    o->SetActive(false);
    // Switching the parent off disables at once, without a frame, and brings no destroy call.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Disable"}));
    o->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Enable"}));  // created once only
}

TEST_F(FrameOrder, NeverActivatedObjectIsRemovedWithoutCalls) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Inactive");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Engine::Ref<Engine::SceneObject> ref(o);
    Engine::Destroy(o);
    Frames(1);
    EXPECT_TRUE(Take().empty());
    // With no calls to look at, the empty reference is the proof that the object was really
    // removed.
    EXPECT_TRUE(ref.IsEmpty());
}

TEST_F(FrameOrder, SubtreeDestructionRunsAllDisablesThenAllDestroysInPreOrder) {
    Engine::SceneObject* p = Engine::SceneObject::Create("P");
    p->AddComponent<Recorder>()->tag = "P";
    Engine::SceneObject* c = Engine::SceneObject::Create("C", p);
    c->AddComponent<Recorder>()->tag = "C";
    Take();
    Engine::Destroy(p);
    Frames(1);
    auto got = Take();
    std::vector<std::string> tail(got.end() - 4, got.end());
    // The disables of the whole subtree come first, so no destroy call runs while another
    // component of the subtree is still enabled.
    EXPECT_EQ(tail, (std::vector<std::string>{"P.Disable", "C.Disable", "P.Destroy", "C.Destroy"}));
}

TEST_F(FrameOrder, ComponentDisabledAndEnabledAgainMovesToTheEndOfTheOrder) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* a = o->AddComponent<Recorder>();
    a->tag = "A";
    o->AddComponent<Recorder>()->tag = "B";
    // Without physics steps the first two entries of the measured frame are the per-frame calls
    // compared below.
    world->GetClock().fixedDelta = 1.0f;
    Frames(1);
    // Off and on again, with no frame in between, is already enough to lose the place ahead of B.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Take();
    Frames(1);
    auto got = Take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "B.Frame");
    EXPECT_EQ(got[1], "A.Frame");
}

TEST_F(FrameOrder, ReferencesReadEmptyOnlyAfterTheEndOfTheFrame) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>();
    Engine::Ref<Engine::SceneObject> objectRef(o);
    Engine::Ref<Recorder> componentRef(r);
    Engine::Destroy(o);
    // Between Destroy and the end of the frame the object still exists: IsLive holds until it is
    // removed, IsAlive ends with the mark.
    EXPECT_TRUE(objectRef.IsLive());
    EXPECT_TRUE(objectRef.IsMarked());
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_EQ(world->FindFirst<Recorder>(), nullptr);  // lookups skip marked objects
    Frames(1);
    EXPECT_TRUE(objectRef.IsEmpty());
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(FrameOrder, DelayedDestructionHappensAtTheEndOfTheFirstDueFrame) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Engine::Ref<Engine::SceneObject> ref(o);
    Engine::Destroy(o, 0.05f);  // 3 frames of 1/60 s
    Engine::Destroy(o, 1.0f);   // the earliest request wins
    // Two frames bring 2/60 = 0.033 s, short of 0.05 s; the third reaches it.
    Frames(2);
    EXPECT_TRUE(ref.IsAlive());
    Frames(1);
    EXPECT_TRUE(ref.IsEmpty());
}

TEST_F(FrameOrder, DestroyingOneComponentKeepsTheObject) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>();
    Take();
    Engine::Destroy(r);
    // The mark hides the component from lookups at once, although its disable and destroy calls
    // wait for the end of the frame.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Disable", "R.Destroy"}));
    EXPECT_EQ(o->Components().size(), 1u);  // the transform stays
}

TEST_F(FrameOrder, AComponentDestroyedInTheFrameItsObjectIsDestroyedGoesWithTheObjectOnce) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>();
    Engine::SceneObject* child = Engine::SceneObject::Create("Child");
    child->SetParent(o, false);
    Recorder* below = child->AddComponent<Recorder>();
    below->tag = "C";
    Take();
    // Both components are marked on their own and then covered again by the destruction of o, one
    // directly and one through the child, so the destruction step meets them by two routes.
    Engine::Destroy(r);
    Engine::Destroy(below);
    Engine::Destroy(o);
    Frames(1);
    std::vector<std::string> trace = Take();
    // Sorted because this test is about how often the calls come, not about their order.
    std::sort(trace.begin(), trace.end());
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Destroy", "C.Disable", "R.Destroy", "R.Disable"}))
        << "each once, with the object";
    EXPECT_EQ(world->FindObject("O"), nullptr);
}

TEST_F(FrameOrder, DelayedCallsRunByNameAndCancel) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>();
    world->GetClock().fixedDelta = 1.0f;
    Frames(1);
    Take();
    r->CallLater("Ping", 0);  // a delay of 0 runs at the next frame
    EXPECT_TRUE(r->IsCallPending("Ping"));
    // Even with a delay of 0 the operation does not run inside CallLater.
    EXPECT_TRUE(Take().empty());
    Frames(1);
    // Ping lands between the per-frame and the late calls, in the step that also resumes routines.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Frame", "R.Ping", "R.Late", "R.End"}));
    EXPECT_FALSE(r->IsCallPending("Ping"));

    r->CallLater("Ping", 0.03f);
    r->CallLater("Ping", 0.03f);
    // One cancel drops both pending calls of that name.
    r->CancelCalls("Ping");
    EXPECT_FALSE(r->IsCallPending("Ping"));
    // Three frames are 0.05 s, past the delay of 0.03 s, so a call that had survived the cancel
    // would show up here.
    Frames(3);
    for (const auto& c : Take()) EXPECT_NE(c, "R.Ping");

    r->CallLater("Nope", 1);
    // The error is there before a frame has run: the name is checked when the call is asked for,
    // not when it falls due.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Nope"), 1);
    EXPECT_FALSE(r->IsCallPending("Nope"));
}

TEST_F(FrameOrder, DelayedCallsFireWhileDisabledAndDieWithTheComponent) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>();
    r->CallLater("Ping", 0);
    r->SetEnabled(false);
    Take();
    Frames(1);
    // The disabled component gets no frame calls, so the delayed call stands alone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Ping"}));
    r->CallLater("Ping", 0);
    // The call would fall due in the next frame, but its object is marked before that frame
    // begins.
    Engine::Destroy(o);
    Frames(2);
    for (const auto& c : Take()) EXPECT_NE(c, "R.Ping");
}

TEST_F(FrameOrder, SceneWideLookupsFollowSceneThenHierarchyOrder) {
    Engine::SceneObject* a = Engine::SceneObject::Create("A");
    Engine::SceneObject* b = Engine::SceneObject::Create("B", a);
    Engine::SceneObject* c = Engine::SceneObject::Create("C");
    // The components are added against the hierarchy order, C's before B's, so a result with rb
    // first cannot come from the order of creation.
    Recorder* rc = c->AddComponent<Recorder>();
    Recorder* rb = b->AddComponent<Recorder>();
    EXPECT_EQ(world->FindFirst<Recorder>(), rb);
    EXPECT_EQ(world->FindAll<Recorder>(), (std::vector<Recorder*>{rb, rc}));
    // The world's searches by type and by name pass over an inactive object, while FindChild on
    // its parent still returns it.
    b->SetActive(false);
    EXPECT_EQ(world->FindFirst<Recorder>(), rc);
    EXPECT_EQ(world->FindObject("C"), c);
    EXPECT_EQ(world->FindObject("B"), nullptr);
    EXPECT_EQ(a->FindChild("B"), b);
}

// Going to the background delivers the focus loss at once, since no frame may run there, then the hooks;
// coming back is the ordinary focus gain at the next frame's input step.
TEST_F(FrameOrder, EnteringTheBackgroundDeliversTheFocusLossAtOnceThenRunsTheHooks) {
    world->GetSystem<FocusSystem>();
    Engine::SceneObject::Create("F")->AddComponent<FocusRecorder>();
    world->AddBackgroundHook([] { calls.push_back("Hook1"); });
    world->AddBackgroundHook([] { calls.push_back("Hook2"); });
    Frames(1);
    Take();

    world->SetFocus(false);  // queued, then overtaken: the loss is delivered once
    world->EnterBackground();
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Blur", "C.Blur", "Hook1", "Hook2"}));
    EXPECT_FALSE(world->HasFocus());
    // The loss queued by SetFocus must not come a second time in this frame's input step.
    Frames(1);
    EXPECT_TRUE(Take().empty());

    world->EnterBackground();  // without focus: only the hooks
    EXPECT_EQ(Take(), (std::vector<std::string>{"Hook1", "Hook2"}));

    world->SetFocus(true);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Focus", "C.Focus"}));
}

TEST(WorldTeardown, ObjectsGetTheirDisableAndDestroyCallsWhenTheWorldGoesWithoutQuit) {
    // This test has no fixture, since the world has to go in the middle of it, so the list is
    // cleared by hand.
    calls.clear();
    {
        // SceneObject::Create below names no world: it uses the current one, which this becomes on
        // construction. It goes at the end of the block, with no frame having run.
        Engine::World world;
        world.CreateScene("Scenes/Test", "Test");
        Engine::SceneObject* o = Engine::SceneObject::Create("T");
        o->SetActive(false);
        o->AddComponent<Recorder>()->tag = "T";
        o->SetActive(true);
    }
    // Components unregister from what they joined, so nothing holds them once the world is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"T.Create", "T.Enable", "T.Disable", "T.Destroy"}));
}

namespace {

// Overrides only the late-frame and focus calls.
class LateOnly : public Engine::Component {
public:
    int focusCalls = 0;

protected:
    void OnLateFrame() override { calls.push_back("L.Late"); }
    void OnFocusChanged(bool /*hasFocus*/) override { ++focusCalls; }
};

// Records only its end.
class Mortal : public Engine::Component {
public:
    std::string tag;

protected:
    void OnDisable() override { calls.push_back(tag + ".Disable"); }
    void OnDestroy() override { calls.push_back(tag + ".Destroy"); }
};

}  // namespace

TEST_F(FrameOrder, EachComponentGetsTheFrameCallsItOverridesInEnablingOrder) {
    Engine::SceneObject* o = Engine::SceneObject::Create("O");
    // Enabled before the recorder, so L.Late comes ahead of R.Late until the component is switched
    // off and on.
    LateOnly* late = o->AddComponent<LateOnly>();
    o->AddComponent<Recorder>()->tag = "R";
    Take();
    world->GetClock().fixedDelta = 1.0f / 60.0f;  // one physics step per frame
    Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"R.First", "R.Physics", "R.Frame", "L.Late", "R.Late", "R.End"}));
    // The same calls twice over, without R.First, which came in the first frame and does not
    // return.
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Physics", "R.Frame", "L.Late", "R.Late", "R.End",
                                                "R.Physics", "R.Frame", "L.Late", "R.Late", "R.End"}));

    // Enabled again, it moves to the end of the late calls; the calls it does not override stay off.
    late->SetEnabled(false);
    late->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Physics", "R.Frame", "R.Late", "L.Late", "R.End"}));
    world->SetFocus(false);
    Frames(1);
    // Exactly one: having been enabled twice does not make the focus call come twice.
    EXPECT_EQ(late->focusCalls, 1);
}

TEST_F(FrameOrder, ASoonerDelayedDestroyWinsAndDueObjectsGoInTheOrderTheyWereFirstAsked) {
    auto mortal = [](const char* tag) {
        Engine::SceneObject* o = Engine::SceneObject::Create(tag);
        o->AddComponent<Mortal>()->tag = tag;
        return o;
    };
    Engine::SceneObject* a = mortal("A");
    Engine::SceneObject* b = mortal("B");
    Engine::SceneObject* c = mortal("C");
    Engine::Destroy(a, 0.3f);
    Engine::Destroy(b, 0.09f);
    Engine::Destroy(c, 0.04f);
    Engine::Destroy(a, 0.045f);  // sooner: this one holds, in A's first place
    Engine::Destroy(c, 0.5f);    // later: ignored
    Frames(2);                   // t = 1/30
    EXPECT_TRUE(Take().empty());
    // C's time of 0.04 s is earlier than A's 0.045 s, so sorting by due time would put C first.
    // Both fall due in this frame, and within a frame the order of the first requests decides.
    Frames(1);  // t = 0.05: A and C are due; A was asked first
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Disable", "C.Disable", "A.Destroy", "C.Destroy"}));
    // Five frames make 5/60 = 0.083 s, still short of B's 0.09 s.
    Frames(2);
    EXPECT_TRUE(Take().empty());
    Frames(1);  // t = 0.1
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Disable", "B.Destroy"}));
    // Runs on to 36/60 = 0.6 s, past both the 0.3 s that A's sooner request replaced and the 0.5 s
    // that was ignored for C.
    Frames(30);
    EXPECT_TRUE(Take().empty()) << "the stale entries of A and C do nothing";
}

namespace {

// Records when its component is deleted, after every call.
class Deleted : public Engine::Component {
public:
    std::string tag;
    ~Deleted() override { calls.push_back(tag + ".Deleted"); }
};

std::vector<std::string> RootNames(const Engine::Scene* scene) {
    std::vector<std::string> names;
    for (int i = 0; i < scene->RootCount(); ++i) names.push_back(scene->Root(i)->Name());
    return names;
}

std::vector<std::string> ChildNames(const Engine::SceneObject* o) {
    std::vector<std::string> names;
    for (int i = 0; i < o->ChildCount(); ++i) names.push_back(o->Child(i)->Name());
    return names;
}

}  // namespace

TEST_F(FrameOrder, ObjectsDestroyedTogetherLeaveEveryListInOrderAndAreDeletedInTheOrderAsked) {
    // Six roots with three children each, and two objects kept across loads.
    std::vector<Engine::SceneObject*> roots;
    for (int r = 0; r < 6; ++r) {
        Engine::SceneObject* root = Engine::SceneObject::Create("R" + std::to_string(r));
        for (int c = 0; c < 3; ++c)
            Engine::SceneObject::Create("R" + std::to_string(r) + "C" + std::to_string(c), root);
        roots.push_back(root);
    }
    Engine::SceneObject* keptA = Engine::SceneObject::Create("KeptA");
    Engine::SceneObject* keptB = Engine::SceneObject::Create("KeptB");
    // Kept objects leave the boot scene for the persistent one, so a second root list has to close
    // a gap as well.
    world->KeepAcrossLoads(keptA);
    world->KeepAcrossLoads(keptB);
    // Gives an object a component that records its deletion under the object's name.
    auto doomed = [](Engine::SceneObject* o) { o->AddComponent<Deleted>()->tag = o->Name(); };
    // The requests jump between parents and name R2 before its own child. Deletion follows this
    // order, except that R2C1 goes just before R2.
    Engine::SceneObject* asked[] = {roots[4],           roots[1]->Child(2), keptA,
                                    roots[0]->Child(0), roots[1]->Child(0),
                                    roots[2],  // its child R2C1 below goes with it
                                    roots[2]->Child(1), roots[5]->Child(1)};
    for (Engine::SceneObject* o : asked) doomed(o);
    Take();
    for (Engine::SceneObject* o : asked) Engine::Destroy(o);
    Engine::Destroy(roots[4]);  // asked twice
    Frames(1);

    EXPECT_EQ(RootNames(boot), (std::vector<std::string>{"R0", "R1", "R3", "R5"}));
    // Only surviving roots are read from here on; the pointers to R2 and R4 now refer to deleted
    // objects.
    EXPECT_EQ(ChildNames(roots[0]), (std::vector<std::string>{"R0C1", "R0C2"}));
    EXPECT_EQ(ChildNames(roots[1]), (std::vector<std::string>{"R1C1"}));
    EXPECT_EQ(ChildNames(roots[3]), (std::vector<std::string>{"R3C0", "R3C1", "R3C2"}));
    EXPECT_EQ(ChildNames(roots[5]), (std::vector<std::string>{"R5C0", "R5C2"}));
    EXPECT_EQ(RootNames(world->PersistentScene()), (std::vector<std::string>{"KeptB"}));
    std::vector<std::string> deleted;
    for (const std::string& call : Take()) {
        if (call.ends_with(".Deleted")) deleted.push_back(call);
    }
    // R4 comes first and just once: the second request neither moved nor repeated it.
    EXPECT_EQ(deleted,
              (std::vector<std::string>{"R4.Deleted", "R1C2.Deleted", "KeptA.Deleted", "R0C0.Deleted",
                                        "R1C0.Deleted", "R2C1.Deleted", "R2.Deleted", "R5C1.Deleted"}))
        << "an object's children go before its own components";
}

TEST_F(FrameOrder, HalfOfALongListDestroyedOutOfOrderLeavesTheOtherHalfInOrder) {
    std::vector<Engine::SceneObject*> row;
    for (int i = 0; i < 600; ++i) row.push_back(Engine::SceneObject::Create(std::to_string(i)));
    std::vector<std::string> kept;
    for (int i = 0; i < 600; ++i) {
        // 7 and 600 share no factor, so i * 7 % 600 visits each index from 0 to 599 once, in
        // jumps: 0, 7, 14, and after the wrap at i = 86, 602 % 600 = 2. The even ones are
        // destroyed, which leaves the 300 odd ones.
        if ((i * 7) % 600 % 2 == 0) Engine::Destroy(row[static_cast<size_t>((i * 7) % 600)]);
        // Goes by i itself, so the odd names are gathered in creation order, the order the root
        // list has to keep.
        if (i % 2 == 1) kept.push_back(std::to_string(i));
    }
    Frames(1);
    EXPECT_EQ(RootNames(boot), kept);
}

// Each object goes at the end of the first frame whose game time has reached its time, however far off that
// is (past whole turns of the wheel) and however long the frames (a frame may pass many slots).
TEST_F(FrameOrder, DelayedDestroysGoOnTheFirstFrameThatReachesTheirTimeAtAnyDistanceAndFrameLength) {
    struct Clocking {
        const char* what;
        float frameTime;
        float timeScale;
    };
    // A frame advances game time by frameTime * timeScale: 1/60 s, then 1/240 s, then 0.3 * 30 = 9
    // s.
    const Clocking clockings[] = {
        {"1/60 s frames", 1.0f / 60.0f, 1.0f},
        {"slow motion", 1.0f / 60.0f, 0.25f},
        {"9 s frames", 0.3f, 30.0f},
    };
    // At 9 s a frame the first seven delays fall due together in the first frame, 10 s in the
    // second and 25 s in the third.
    const float delays[] = {0.001f, 1.0f / 128.0f, 0.02f, 0.5f, 3.99f, 4.0f, 4.01f, 10.0f, 25.0f};
    for (const Clocking& clocking : clockings) {
        SCOPED_TRACE(clocking.what);
        // The old world goes before the new one is built. With the assignment alone, both would
        // exist for a moment, because make_unique runs before the old pointer is released.
        world.reset();
        world = std::make_unique<Engine::World>();
        world->SetFrameTime(clocking.frameTime);
        world->GetClock().timeScale = clocking.timeScale;
        world->CreateScene("Scenes/Boot", "Boot");
        Frames(3);  // asked at a time that is not a slot boundary
        std::vector<std::pair<Engine::Ref<Engine::SceneObject>, double>> waiting;
        for (float delay : delays) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Timed");
            Engine::Destroy(o, delay);
            // The float delay is widened before the addition, so the expected time is not rounded
            // to float.
            waiting.emplace_back(o, world->GetClock().time + static_cast<double>(delay));
        }
        // 27 s lies beyond the longest delay of 25 s, so the removal of all objects is seen. In
        // slow motion this takes about 27 * 240 = 6480 frames.
        const double end = world->GetClock().time + 27.0;
        while (world->GetClock().time < end) {
            Frames(1);
            const double now = world->GetClock().time;
            for (size_t i = 0; i < waiting.size(); ++i) {
                // Compared after each frame and in both directions: an object that goes a frame
                // early fails just as one that stays a frame too long.
                ASSERT_EQ(waiting[i].first.IsEmpty(), now >= waiting[i].second)
                    << "delay " << delays[i] << " s, game time " << now << " s";
            }
        }
    }
}
