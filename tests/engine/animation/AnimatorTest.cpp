// Animators against fixed frame steps of 1/8 s (exact in binary): events at clip ends, replaced and left
// states, triggers, transitions, cross-fades, Play and Update(0), parameters, enabling, curve targets,
// IK passes and bones. The controller is tests/fixtures/animation/Animators/Screen.json, loaded through
// the resources module as an "AnimatorController" asset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatableProperties.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/resources/Resources.h"
#include "tests/support/WorldFixture.h"

namespace AnimatorTest {

// Records the animation events it receives, with the frame number.
class Receiver : public Engine::Component {
public:
    // Only Say writes this prefix, so two receivers on one object can be told apart by what they
    // recorded.
    std::string tag = "r";
    std::vector<std::string> calls;
    std::vector<std::string>* sink = nullptr;  // outlives the receiver
    bool destroyOnShown = false;

    void Note(const std::string& what) {
        // Each entry reads "what@frame". With Play called before the first frame, an event at 0.5
        // s gives "Shown@4", because four steps of 0.125 s reach it.
        calls.push_back(what + "@" + std::to_string(Engine::Time::FrameCount()));
        // The copy in the sink can still be read after the receiver is destroyed, when its own
        // list can no longer be used.
        if (sink) sink->push_back(calls.back());
    }
    void Shown() {
        // Noted before the destroy, so the call that ends the object is itself on record.
        Note("Shown");
        if (destroyOnShown) Engine::Destroy(Owner());
    }
    void Hidden() { Note("Hidden"); }
    Engine::Animator* disableAtStep = nullptr;  // disabled by the event Step(2)
    void Step(int n) {
        Note("Step" + std::to_string(n));
        // The step is already noted here, so "Step2" appears in the list even though it is the
        // event that disables the animator.
        if (n == 2 && disableAtStep) disableAtStep->SetEnabled(false);
    }
    void Say(const std::string& text) { Note(tag + ":" + text); }

    // The strings given here are what an event's "function" has to match. The argument comes from
    // the event's "intArgument" for Step and "stringArgument" for Say.
    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Shown", &Receiver::Shown);
        t.Add("Hidden", &Receiver::Hidden);
        t.Add("Step", &Receiver::Step);
        t.Add("Say", &Receiver::Say);
    }
};

// Something with a float and a colour for clips to drive, and a derived kind reached by its own name.
class Fader : public Engine::Component {
public:
    float alpha = 1;
    Engine::Color tint = Engine::Color::White();
};
// Adds nothing of its own: a test drives alpha under the name "Fader" and tint under
// "SpecialFader" on one and the same component.
class SpecialFader : public Fader {};

// Sets hand goals in layer 1 only, so a test can see that goals are kept per layer and do not
// outlast the frame that set them.
class HandAimer : public Engine::Component, public Engine::IAnimatorIKReceiver {
public:
    std::vector<int> layers;
    bool aim = true;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        // The layer is noted before this return, so passes are counted even when no goal is set.
        if (!aim || layer != 1) return;
        auto* animator = Owner()->GetComponent<Engine::Animator>();
        animator->SetIKPosition(Engine::IKGoal::RightHand, {1, 2, 3});
        animator->SetIKPositionWeight(Engine::IKGoal::RightHand, 1);
        animator->SetIKRotationWeight(Engine::IKGoal::LeftHand, 0.5f);
    }
};

// Notes each IK pass it hears in a shared list; `spawn` makes its next call add another listener, `stop`
// makes it disable the animator.
class PassListener : public Engine::Component, public Engine::IAnimatorIKReceiver {
public:
    std::string tag;
    // Has to be set before the first IK pass reaches the listener, because the call uses it
    // without a null check.
    std::vector<std::string>* heard = nullptr;
    std::string spawn;
    Engine::Animator* stop = nullptr;
    void OnAnimatorIK(int layer) override {
        heard->push_back(tag + std::to_string(layer));
        // Comes after the note, so the pass that stops the animator is still in the list.
        if (stop) stop->SetEnabled(false);
        if (spawn.empty()) return;
        // The new listener gets its tag and list before this call returns, so it is ready if the
        // same pass goes on to call it.
        auto* added = Owner()->AddComponent<PassListener>();
        added->tag = spawn;
        added->heard = heard;
        // Makes the spawn a one-time act; otherwise each later pass would add one more listener.
        spawn.clear();
    }
};

// Disables `animator` when it is enabled.
class Stopper : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;

protected:
    void OnEnable() override {
        // The check allows the component to be enabled before an animator has been assigned.
        if (animator) animator->SetEnabled(false);
    }
};

}  // namespace AnimatorTest

// Registers the types that data reaches by name: Receiver through its operations, the two faders
// through a curve's "type".
ENGINE_COMPONENT(AnimatorTest::Receiver)
ENGINE_COMPONENT(AnimatorTest::Fader)
ENGINE_COMPONENT(AnimatorTest::SpecialFader)

using AnimatorTest::Receiver;
using Engine::Animator;
using Engine::AnimatorController;

namespace {

// Sums of this step carry no rounding error: four of them are exactly 0.5, so an event at the end
// of a 0.5 s clip falls on the fourth frame and not on the fifth.
constexpr float kStep = 0.125f;

// Gives each test a "Screen" object with a receiver and an animator side by side and a "Panel"
// child whose scale shows the pose. The animator starts in the state Hidden.
class Animators : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->SetFrameTime(kStep);
        // The root has to be set before the Load below, whose path is relative to it. The cache is
        // emptied as well, so the controller does not come from an earlier test.
        Engine::Resources::SetRoot(MORVENT_TEST_FIXTURES_DIR "/animation");
        Engine::Resources::ClearCache();
        object = Engine::SceneObject::Create("Screen");
        panel = Engine::SceneObject::Create("Panel", object)->GetTransform();
        // Sits on the animator's own object, which is where events look for their operation.
        receiver = object->AddComponent<Receiver>();
        animator = object->AddComponent<Animator>();
        animator->SetController(Engine::Resources::Load<AnimatorController>("Animators/Screen"));
        // A fatal check: without a controller the animator ignores calls silently, and the tests
        // would fail far from the cause.
        ASSERT_NE(animator->Controller(), nullptr);
    }
    void TearDown() override {
        // The world is torn down before the cache is emptied, the reverse of the order in SetUp.
        WorldTest::TearDown();
        Engine::Resources::ClearCache();
    }
    // Show raises this from 0 to 1 over 0.5 s and Hide lowers it again, so the scale tells how far
    // a state has run: 0.375 s into Show gives 0.75.
    float PanelScale() const { return panel->LocalScale().x; }

    Engine::SceneObject* object = nullptr;
    Engine::Transform* panel = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(Animators, ShowEndEventCallsItsOperationExactlyOnceAtTheClipEnd) {
    EXPECT_TRUE(animator->IsInState("Hidden"));
    animator->Play("Show");
    Frames(3);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_FLOAT_EQ(PanelScale(), 0.75f);
    Frames(1);  // state time 0.5: the event at the exact end
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Shown@4"}));
    Frames(6);  // a non-looping state holds its last pose and never fires again
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    // Normalized time keeps counting after the pose has stopped: ten frames are 1.25 s, and 1.25 /
    // 0.5 = 2.5.
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 2.5f);
}

TEST_F(Animators, RequestingHideDuringShowReplacesItSoShowNeverFires) {
    animator->Play("Show");
    Frames(2);
    // Show is at 0.25 s here, halfway to its end event. Hide starts from 0 after frame 2 and needs
    // four steps, hence "Hidden@6".
    animator->Play("Hide");
    EXPECT_TRUE(animator->IsInState("Hide"));  // current at once
    EXPECT_FALSE(animator->IsInState("Show"));
    Frames(8);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hidden@6"}));
}

TEST_F(Animators, PlayDoesNotRestartTheCurrentStateButPlayAtATimeDoes) {
    animator->Play("Show");
    Frames(2);
    // Naming the state that is already current leaves its time alone: two frames are 0.25 s of 0.5
    // s, still 0.5 afterwards.
    animator->Play("Show");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
    // An explicit time restarts even the current state. From 0 after frame 2, the end event comes
    // four frames later, on frame 6.
    animator->Play("Show", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
    Frames(4);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Shown@6"}));
}

TEST_F(Animators, UpdateZeroSamplesAtOnceAndFiresNothing) {
    // The third argument is normalized time, so 1.0 means the end of the clip whatever its length.
    animator->Play("Show", 0, 1.0f);
    animator->Update(0);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    Frames(3);  // started at its end: the end event lies at its start, not after it
    EXPECT_TRUE(receiver->calls.empty());

    animator->Play("Idle");
    // A zero step does not use up the event at time 0; it is still due on the next real advance,
    // which is frame 4.
    animator->Update(0);
    EXPECT_TRUE(receiver->calls.empty());
    Frames(1);  // the first advance includes the event at time 0
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step1@4"}));
}

TEST_F(Animators, LoopingStatesFireTheirEventsEveryLoopAtTheSpeedTheParameterSets) {
    animator->Play("Idle");
    Frames(6);
    // These frames fit a 0.5 s loop with events at 0 and 0.25 s. The step that ends exactly on 0.5
    // s already fires the next loop's event at 0, so Step1 comes on frame 4 and not 5.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step1@1", "Step2@2", "Step1@4", "Step2@6"}));
    receiver->calls.clear();
    animator->SetFloat("Rate", 2);  // 0.25 s of state time per frame: one event per frame
    Frames(2);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Step1@7", "Step2@8"}));
    receiver->calls.clear();
    // The animator's own speed acts on top of the Rate parameter, which is still 2, so zero stops
    // the state altogether.
    animator->SetSpeed(0);
    Frames(4);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(Animators, EventsReachEveryComponentInOrderAndAMissingReceiverWarnsOnce) {
    // The state has no clip, only a length, and still fires events. In a 0.25 s loop "Say" falls
    // on the odd frames and "Nobody" on the even ones.
    auto controller = AnimatorController::FromText(R"({
        "layers": [{"states": [{"name": "Talk", "loop": true, "length": 0.25,
                                "events": [{"time": 0.125, "function": "Say", "stringArgument": "hi"},
                                           {"time": 0.25, "function": "Nobody"}]}]}]})");
    ASSERT_NE(controller, nullptr);
    Engine::SceneObject* talker = Engine::SceneObject::Create("Talker");
    auto* first = talker->AddComponent<Receiver>();
    first->tag = "first";
    auto* talking = talker->AddComponent<Animator>();
    // Added after the animator while the first receiver was added before it, so both positions are
    // covered.
    auto* second = talker->AddComponent<Receiver>();
    second->tag = "second";
    second->SetEnabled(false);  // events reach disabled components too
    talking->SetController(controller);
    Frames(4);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"first:hi@1", "first:hi@3"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"second:hi@1", "second:hi@3"}));
    // The event without a receiver comes up twice in four frames, on frames 2 and 4, but is
    // reported once.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'Nobody'"), 1);
}

TEST_F(Animators, TriggersAreConsumedByTheTransitionThatTestsThemAndSurviveOtherwise) {
    animator->Play("Idle");
    animator->SetTrigger("Fire");
    // A trigger can be read like a bool, and reading it does not consume it.
    EXPECT_TRUE(animator->GetBool("Fire"));  // survives until an advance tests it
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    EXPECT_FALSE(animator->GetBool("Fire"));

    animator->SetTrigger("Fire");  // Shoot has no transition testing it: it stays set
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    EXPECT_TRUE(animator->GetBool("Fire"));
    Frames(1);  // Shoot's exit time takes it back to Idle, where the waiting trigger is consumed next advance
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Shoot"));
    EXPECT_FALSE(animator->GetBool("Fire"));

    // Shoot was entered on the last frame and takes two more to return to Idle, so the checks
    // below start in a state that does test the trigger.
    Frames(2);
    // Set by id and cleared by name: both reach the same parameter. No frame runs in between, so
    // no transition sees it set.
    animator->SetTrigger(Animator::StringToHash("Fire"));
    animator->ResetTrigger("Fire");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Fire");
    animator->SetBool("Fire", false);  // setting a trigger false clears it too
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(Animators, CrossFadeMakesTheDestinationCurrentAtOnceAndBlendsThePose) {
    animator->Play("Show");
    Frames(1);  // Show at 0.125 s
    // The fade length is in seconds: 0.5 s is four steps, and the weight of Hide grows by 0.25
    // with each.
    animator->CrossFade("Hide", 0.5f);
    EXPECT_TRUE(animator->IsInState("Hide"));
    EXPECT_TRUE(animator->IsInTransition());
    // Show (0.25, 0.375, 0.5 s: 0.5, 0.75, 1) blends into Hide (0.125, 0.25, 0.375 s: 0.75, 0.5, 0.25).
    const float expected[] = {0.5f + 0.25f * 0.25f, 0.75f + (0.5f - 0.75f) * 0.5f,
                              1.0f + (0.25f - 1.0f) * 0.75f};
    for (float scale : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(PanelScale(), scale);
    }
    Frames(1);  // the fade is over: Hide alone at its end
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    // Two spare frames, so that an end event arriving late from either state would show up in the
    // list.
    Frames(2);
    // The source passed its end event while fading out, and did not fire it.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Hidden@5"}));
}

TEST_F(Animators, AnAnyStateTransitionEntersItsDestinationOnceItsConditionHolds) {
    animator->SetBool("Visible", true);
    // A zero step still tests transitions, so a state can be entered without any time passing.
    animator->Update(0);
    EXPECT_TRUE(animator->IsInState("Show"));
    Frames(2);
    // The any-state transition does not restart its own destination.
    EXPECT_TRUE(animator->IsInState("Show"));
    // Visible stayed true for both frames. Entering Show anew each time would have set the time
    // back; instead it reached 0.25 s of 0.5 s.
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
    // Has to be cleared before playing Hide, or the any-state transition would lead back to Show
    // on the next advance.
    animator->SetBool(Animator::StringToHash("Visible"), false);
    animator->Play("Hide");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hide"));
}

TEST_F(Animators, ParametersByNameOrIdAndUnknownNamesWarnOncePerName) {
    EXPECT_EQ(Animator::StringToHash(""), 2166136261u);
    // One character means one round: xor it into the start value 2166136261, multiply by the prime
    // 16777619 and keep the low 32 bits.
    EXPECT_EQ(Animator::StringToHash("a"), 0xE40C292Cu);  // FNV-1a, 32 bits
    // 3 and the 1.0 below are the controller's default values; the tests on enabling and Rebind
    // expect to get them back.
    EXPECT_EQ(animator->GetInt("Count"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Rate")), 1.0f);
    animator->SetFloat(Animator::StringToHash("Rate"), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Rate"), 2.5f);
    animator->SetInt("Count", 9);
    EXPECT_EQ(animator->GetInt(Animator::StringToHash("Count")), 9);

    animator->SetFloat("Missing", 1);
    animator->SetFloat("Missing", 2);
    // The right kind, so it adds no warning: the single one counted for 'Count' comes from the
    // SetFloat below.
    animator->SetInt("Count", 1);
    animator->SetFloat("Count", 1);  // the wrong kind: ignored with a warning
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'Missing'"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'Count'"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'Nowhere'"), 1);
    EXPECT_EQ(animator->GetInt("Count"), 1);
}

TEST_F(Animators, ADisabledAnimatorTakesParametersButNeitherAdvancesNorFires) {
    animator->Play("Show");
    Frames(1);
    animator->SetEnabled(false);
    animator->SetInt("Count", 9);
    EXPECT_EQ(animator->GetInt("Count"), 9);
    Frames(8);
    // One frame gave 0.125 s of 0.5 s, and the eight frames spent disabled add nothing to it.
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.25f);
    EXPECT_TRUE(receiver->calls.empty());
    // Enabling restarts the default state with the default parameters.
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    // The 9 written while disabled is lost. Parameters meant to last have to be set after
    // enabling.
    EXPECT_EQ(animator->GetInt("Count"), 3);
}

TEST_F(Animators, ActivatingTheObjectRestartsTheDefaultStateAndRebindDoesTheSame) {
    animator->Play("Show");
    animator->SetFloat("Rate", 4);
    Frames(2);
    // Deactivating the object has the same effect as disabling the animator: Show and the Rate of
    // 4 are gone once it is active again.
    object->SetActive(false);
    Frames(2);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Rate"), 1.0f);

    animator->Play("Idle");
    animator->SetInt("Count", 0);
    Frames(1);
    // Takes effect within the call; no frame has to run before the default state and parameters
    // are back.
    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_EQ(animator->GetInt("Count"), 3);
}

TEST_F(Animators, WithoutAControllerEveryCallDoesNothing) {
    Engine::SceneObject* bare = Engine::SceneObject::Create("Bare");
    auto* empty = bare->AddComponent<Animator>();
    // Drops what was logged so far, because the test ends by expecting no line at all: a missing
    // controller is silent, unlike an unknown name.
    log->Clear();
    empty->Play("Show");
    empty->CrossFade("Show", 1);
    empty->SetTrigger("Fire");
    empty->SetFloat("Rate", 1);
    empty->Update(1);
    empty->Rebind();
    Frames(2);
    EXPECT_FALSE(empty->IsInState("Show"));
    // Zero stands for no current state.
    EXPECT_EQ(empty->CurrentStateHash(), 0u);
    EXPECT_EQ(empty->LayerCount(), 0);
    EXPECT_EQ(empty->GetBoneTransform(Engine::HumanBone::Head), nullptr);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(Animators, AnEventThatDestroysTheObjectStopsTheEventsAfterIt) {
    // The first two events share the time 0.1, and the third falls in the next step. So both a
    // later event of the same advance and one of a later frame have to stay away.
    auto controller = AnimatorController::FromText(R"({
        "layers": [{"states": [{"name": "Burst", "length": 0.5,
                                "events": [{"time": 0.1, "function": "Shown"}, {"time": 0.1, "function": "Hidden"},
                                           {"time": 0.2, "function": "Hidden"}]}]}]})");
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> heard;
    Engine::SceneObject* o = Engine::SceneObject::Create("Burst");
    auto* r = o->AddComponent<Receiver>();
    r->sink = &heard;
    r->destroyOnShown = true;
    o->AddComponent<Animator>()->SetController(controller);
    Frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shown@1"}));
    EXPECT_EQ(world->GetSystem<Engine::AnimationSystem>().Count(), 1);  // the screen's animator only
}

TEST_F(Animators, ClipsDriveChildTransformsActiveFlagsAndRegisteredProperties) {
    Engine::AnimatableProperties::RegisterFloat<AnimatorTest::Fader>(
        "Fader", "alpha", [](AnimatorTest::Fader& f, float a) { f.alpha = a; });
    // A colour needs a getter as well as a setter: a curve on "tint.a" drives one channel, and the
    // others are read back and written unchanged.
    Engine::AnimatableProperties::RegisterColor<AnimatorTest::Fader>(
        "Fader", "tint", [](const AnimatorTest::Fader& f) { return f.tint; },
        [](AnimatorTest::Fader& f, Engine::Color c) { f.tint = c; });
    // The tangents equal the slope between the keys, so those curves are straight lines: at 0.25 s
    // the height is 1 and alpha 0.75. The "active" keys at 0.49 and 0.5 make the badge appear at
    // 0.5 s.
    auto controller = AnimatorController::FromText(R"({
        "clips": [{"name": "Pulse", "length": 1, "curves": [
            {"path": "Body/Badge", "type": "SceneObject", "property": "active",
             "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.49, "value": 0}, {"time": 0.5, "value": 1}]}},
            {"path": "Body", "type": "Transform", "property": "localPosition.y",
             "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 4, "inTangent": 4}]}},
            {"path": "Body", "type": "Transform", "property": "localEulerAngles.y",
             "curve": {"keys": [{"time": 0, "value": 90}]}},
            {"path": "", "type": "Fader", "property": "alpha",
             "curve": {"keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]}},
            {"path": "", "type": "SpecialFader", "property": "tint.a",
             "curve": {"keys": [{"time": 0, "value": 0.25}]}},
            {"path": "Nowhere", "type": "Transform", "property": "localScale.x",
             "curve": {"keys": [{"time": 0, "value": 2}]}}
        ]}],
        "layers": [{"states": [{"name": "Pulse", "clip": "Pulse"}]}]})");
    ASSERT_NE(controller, nullptr);
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    // Paths start below the animator's object, so this child is "Body" and the next "Body/Badge";
    // an empty path is the object itself.
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", root);
    Engine::SceneObject* badge = Engine::SceneObject::Create("Badge", body);
    // Nonzero x and z, so a curve on y that overwrote the whole vector would be noticed.
    body->GetTransform()->SetLocalPosition({5, 0, 7});
    // The object's one fader. A curve naming the base type must find it, and one naming the
    // derived type must find the tint registered for the base.
    auto* fader = root->AddComponent<AnimatorTest::SpecialFader>();
    auto* a = root->AddComponent<Animator>();
    a->SetController(controller);
    Frames(2);
    EXPECT_FALSE(badge->IsActive());
    EXPECT_EQ(body->GetTransform()->LocalPosition(), Engine::Vector3(5, 1, 7));  // other axes untouched
    EXPECT_NEAR(body->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fader->alpha, 0.75f);
    EXPECT_EQ(fader->tint, Engine::Color(1, 1, 1, 0.25f));  // only the animated channel changes
    // The path that leads nowhere is reported once in two frames and does not hold up the other
    // curves.
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'Nowhere'"), 1);
    Frames(2);
    EXPECT_TRUE(badge->IsActive());
}

TEST_F(Animators, LayersOverrideByWeightAndEachGetsAnIKPassWithGoalsResetToZero) {
    auto controller = AnimatorController::FromText(R"({
        "clips": [{"name": "Low", "length": 1, "curves": [{"type": "Transform", "property": "localScale.y",
                                                           "curve": {"keys": [{"time": 0, "value": 2}]}}]},
                  {"name": "High", "length": 1, "curves": [{"type": "Transform", "property": "localScale.y",
                                                            "curve": {"keys": [{"time": 0, "value": 4}]}}]}],
        "layers": [{"name": "Base", "states": [{"name": "Low", "clip": "Low"}]},
                   {"name": "Arms", "weight": 0.25, "states": [{"name": "High", "clip": "High"}]}]})");
    Engine::SceneObject* body = Engine::SceneObject::Create("Body");
    auto* aimer = body->AddComponent<AnimatorTest::HandAimer>();
    auto* a = body->AddComponent<Animator>();
    a->SetController(controller);
    Frames(1);
    // The base layer gives 2 and Arms pulls towards 4 by its weight: 2 + (4 - 2) * 0.25 = 2.5.
    EXPECT_FLOAT_EQ(body->GetTransform()->LocalScale().y, 2.5f);
    EXPECT_EQ(aimer->layers, (std::vector<int>{0, 1}));
    // The receiver set goals in layer 1 only, so layer 0 keeps its zero weight.
    EXPECT_EQ(a->RecordedIKGoal(Engine::IKGoal::RightHand, 0).positionWeight, 0.0f);
    const Engine::IKGoalState& right = a->RecordedIKGoal(Engine::IKGoal::RightHand, 1);
    EXPECT_EQ(right.positionWeight, 1.0f);
    EXPECT_EQ(right.position, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(a->RecordedIKGoal(Engine::IKGoal::LeftHand, 1).rotationWeight, 0.5f);

    // The receiver is still called but sets nothing. The weight drops to zero, so a receiver that
    // wants to hold a goal has to set it again on each pass.
    aimer->aim = false;
    Frames(1);
    EXPECT_EQ(a->RecordedIKGoal(Engine::IKGoal::RightHand, 1).positionWeight, 0.0f);
    EXPECT_EQ(aimer->layers.size(), 4u);
}

TEST_F(Animators, BonesFollowTheAuthoredMapWithTheFixedNumbering) {
    // Authored data stores bones by number, as the map below does with 10 for the head, so
    // renumbering the enum would attach existing maps to the wrong bones.
    EXPECT_EQ(static_cast<int>(Engine::HumanBone::Hips), 0);
    EXPECT_EQ(static_cast<int>(Engine::HumanBone::Head), 10);
    EXPECT_EQ(static_cast<int>(Engine::HumanBone::LeftHand), 17);
    EXPECT_EQ(static_cast<int>(Engine::HumanBone::RightHand), 18);
    EXPECT_EQ(static_cast<int>(Engine::HumanBone::UpperChest), 54);
    EXPECT_STREQ(Engine::HumanBoneName(Engine::HumanBone::Head), "Head");

    Engine::SceneObject* body = Engine::SceneObject::Create("Body", object);
    Engine::SceneObject* head = Engine::SceneObject::Create("Head", body);
    // The text holds nothing but bones and is read onto an animator that already has a controller;
    // the last check makes sure the absent field left it in place.
    ASSERT_TRUE(Engine::FromJsonText(R"({"bones": [{"bone": 10, "path": "Body/Head"}, {"bone": 0, "path": ""},
                                                  {"bone": 17, "path": "Body/Missing"}]})",
                                     *animator)
                    .ok);
    EXPECT_EQ(animator->GetBoneTransform(Engine::HumanBone::Head), head->GetTransform());
    EXPECT_EQ(animator->GetBoneTransform(Engine::HumanBone::Hips), object->GetTransform());
    // Mapped, but its path finds no object. The right hand below has no entry at all; both answer
    // null.
    EXPECT_EQ(animator->GetBoneTransform(Engine::HumanBone::LeftHand), nullptr);
    EXPECT_EQ(animator->GetBoneTransform(Engine::HumanBone::RightHand), nullptr);
    EXPECT_EQ(animator->Controller(), Engine::Resources::Load<AnimatorController>("Animators/Screen"));
}

TEST_F(Animators, IKReceiversAddedDisabledOrRemovedAreHeardOrNotInTheNextPass) {
    using AnimatorTest::PassListener;
    std::vector<std::string> heard;
    Engine::SceneObject* body = Engine::SceneObject::Create("Body");
    auto listen = [&](const std::string& tag) {
        auto* l = body->AddComponent<PassListener>();
        l->tag = tag;
        l->heard = &heard;
        return l;
    };
    PassListener* a = listen("a");
    auto* animator2 = body->AddComponent<Animator>();
    // Two layers without any clip: the IK pass runs once per layer even when there is no pose to
    // sample.
    animator2->SetController(AnimatorController::FromText(
        R"({"layers": [{"states": [{"name": "S"}]}, {"name": "Top", "states": [{"name": "T"}]}]})"));
    auto frame = [&] {
        // Emptied first, so each result holds the passes of a single frame.
        heard.clear();
        Frames(1);
        return heard;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(frame(), (List{"a0", "a1"}));
    PassListener* b = listen("b");
    // Layers are the outer loop: both listeners hear layer 0 before either hears layer 1.
    EXPECT_EQ(frame(), (List{"a0", "b0", "a1", "b1"}));
    a->SetEnabled(false);
    EXPECT_EQ(frame(), (List{"b0", "b1"}));
    Engine::Destroy(b);
    // An extra frame, so the check does not depend on when within a frame the destroy takes
    // effect.
    Frames(1);
    EXPECT_EQ(frame(), (List{}));
    a->SetEnabled(true);
    a->spawn = "c";  // added during a's call: heard in the same pass, after it
    EXPECT_EQ(frame(), (List{"a0", "c0", "a1", "c1"}));
    // The spawn was used up, so there is still a single "c", now heard as an ordinary listener.
    EXPECT_EQ(frame(), (List{"a0", "c0", "a1", "c1"}));
}

TEST_F(Animators, ACurveOnOneAxisKeepsWhatElseSetTheOtherAxesBetweenFrames) {
    // The curve names no "type" and the clip no length; the curve still drives the transform.
    auto controller = AnimatorController::FromText(R"({
        "clips": [{"name": "Tilt", "curves": [{"path": "Arm", "property": "localEulerAngles.x",
                                               "curve": {"keys": [{"time": 0, "value": 30}]}}]}],
        "layers": [{"states": [{"name": "Tilt", "clip": "Tilt", "loop": true}]}]})");
    Engine::SceneObject* body = Engine::SceneObject::Create("Body");
    Engine::Transform* arm = Engine::SceneObject::Create("Arm", body)->GetTransform();
    body->AddComponent<Animator>()->SetController(controller);
    auto expectAngles = [&](Engine::Vector3 expected) {
        // Compared as rotations, since different angle triples can describe the same one.
        const Engine::Quaternion want = Engine::Quaternion::Euler(expected);
        EXPECT_LT(Engine::Quaternion::Angle(arm->LocalRotation(), want), 1e-2f);
    };
    Frames(2);
    expectAngles({30, 0, 0});
    // The curve owns x and puts 30 back whatever was written there, while y and z stay as written.
    // The third write already equals the result, so there is nothing to correct.
    const struct {
        Engine::Vector3 written, expected;
    } writes[] = {{{0, 40, 0}, {30, 40, 0}}, {{10, -10, 25}, {30, -10, 25}}, {{30, -10, 25}, {30, -10, 25}}};
    for (const auto& w : writes) {
        arm->SetLocalEulerAngles(w.written);
        Frames(1);
        expectAngles(w.expected);
        // A second frame with no write in between: the kept axes must not drift when the curve is
        // applied to its own result.
        Frames(1);
        expectAngles(w.expected);
    }
}

TEST_F(Animators, AReceiverOrACurveThatStopsTheAnimatorEndsTheAdvanceThere) {
    using AnimatorTest::PassListener;
    std::vector<std::string> heard;
    Engine::SceneObject* body = Engine::SceneObject::Create("Body");
    Engine::SceneObject* badge = Engine::SceneObject::Create("Badge", body);
    // Hidden at first, so that the Show clip is what activates it later.
    badge->SetActive(false);
    auto* listener = body->AddComponent<PassListener>();
    listener->tag = "a";
    listener->heard = &heard;
    auto* a = body->AddComponent<Animator>();
    // The three event times lie close together on purpose: all fall between 0.5 and 0.625, inside
    // a single step.
    a->SetController(AnimatorController::FromText(R"({
        "parameters": [{"name": "Show", "type": "Bool"}],
        "clips": [{"name": "Show", "curves": [{"path": "Badge", "type": "SceneObject", "property": "active",
                                               "curve": {"keys": [{"time": 0, "value": 1}]}}]}],
        "layers": [{"states": [{"name": "Idle", "loop": true,
                                "events": [{"time": 0.55, "function": "Step", "intArgument": 1},
                                           {"time": 0.6, "function": "Step", "intArgument": 2},
                                           {"time": 0.62, "function": "Step", "intArgument": 3}]},
                               {"name": "Show", "clip": "Show"}],
                    "transitions": [{"from": "Idle", "to": "Show",
                                     "conditions": [{"parameter": "Show", "mode": "If"}]}]},
                   {"name": "Top", "states": [{"name": "T"}]}]})"));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "a1"}));

    heard.clear();
    listener->stop = a;  // disabled in the first layer's pass: the second is not heard
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0"}));

    // An event's handler disables it: the events after it in the same advance do not fire.
    listener->stop = nullptr;
    auto* steps = body->AddComponent<Receiver>();
    steps->disableAtStep = a;
    // Enabling returns to the default state, so the Play below has to come after it.
    a->SetEnabled(true);
    a->Play("Idle", 0, 0.5f);
    // The frame about to run, since the count goes up by one with it.
    const std::string at = "@" + std::to_string(Engine::Time::FrameCount() + 1);
    Frames(1);
    // Step3 is missing although its time lies in the same step: the animator is checked between
    // events, not just once per frame.
    EXPECT_EQ(steps->calls, (std::vector<std::string>{"Step1" + at, "Step2" + at}));
    steps->disableAtStep = nullptr;
    a->SetEnabled(true);
    // The badge is still inactive, so the animator is assigned before the component's OnEnable
    // runs.
    badge->AddComponent<AnimatorTest::Stopper>()->animator = a;
    // Set after enabling, which would otherwise put the parameter back to its default and leave
    // the state in Idle.
    a->SetBool("Show", true);
    heard.clear();
    Frames(1);  // enters Show, whose curve shows the badge, which disables the animator before the IK pass
    EXPECT_TRUE(badge->IsActive());
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_TRUE(heard.empty());
}
