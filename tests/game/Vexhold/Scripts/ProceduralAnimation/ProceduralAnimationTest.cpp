// Procedural animation: the animator's weighted sum of clips, the clips' eased progress, their connections
// (synchronised, blocked), callbacks at enter, hold, exit and along the progress, and the modifiers (kick
// rate limit, spring decay, wave in the rest pose), driven through an input action trigger.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimation.h"
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifier.h"
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationModifiersManager.h"
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimationTrigger.h"
#include "Vexhold/Scripts/ProceduralAnimation/ProceduralAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "tests/support/WorldFixture.h"

using Engine::SceneObject;
using Engine::Vector3;
using namespace Quenra::Vexhold::Animation;

// Builds a model with a procedural animator and hangs clips under it as child objects, then reads
// the resulting pose, the clips' progress and the callback counts. A clip's trigger drives its
// progress, the progress scales its target, and the animator adds the clips to the rest pose of
// the model. Modifiers sit beside a clip and reach it through the modifiers manager on the same
// object. Clips added later have to be made known by a refresh or by the first frame.
class ProceduralAnimationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        model = SceneObject::Create("Model");
        // A rest pose away from the origin shows that clips are added to it and do not replace it.
        // It is set before the animator is added.
        model->GetTransform()->SetLocalPosition({1, 2, 3});
        animator = model->AddComponent<ProceduralAnimator>();
    }
    // A clip under the model, with a modifiers manager (without one a clip contributes nothing).
    ProceduralAnimation* Clip(const std::string& name, const Vector3& target) {
        SceneObject* object = SceneObject::Create(name, model);
        object->AddComponent<ProceduralAnimationModifiersManager>();
        auto* clip = object->AddComponent<ProceduralAnimation>();
        clip->Name = name;
        clip->position = target;
        // So short that the 30 or 60 frames the tests wait are ample for a clip to run its whole
        // way.
        clip->length = 0.05f;
        return clip;
    }
    // How far the clips have moved the model from the rest pose given in SetUp.
    Vector3 Offset() const { return model->GetTransform()->LocalPosition() - Vector3(1, 2, 3); }

    SceneObject* model = nullptr;
    ProceduralAnimator* animator = nullptr;
};

TEST_F(ProceduralAnimationTest, WithoutClipsTheTransformStaysAtItsRestPose) {
    Frames(10);
    EXPECT_NEAR(Offset().Magnitude(), 0.0f, 1e-6f);
}

TEST_F(ProceduralAnimationTest, TriggeredClipsSumIntoThePoseScaledByThePositionWeight) {
    ProceduralAnimation* a = Clip("A", {0, 0, 1});
    ProceduralAnimation* b = Clip("B", {0, 1, 0});
    Clip("Unmanaged", {5, 5, 5})
        ->Owner()
        ->GetComponent<ProceduralAnimationModifiersManager>()
        ->SetEnabled(false);
    Frames(1);
    animator->RefreshClips();
    a->IsTriggered = true;
    b->IsTriggered = true;
    Frames(60);
    // The two targets add up: (0, 0, 1) + (0, 1, 0) = (0, 1, 1). With the weight at 0.5 the same
    // sum is halved.
    EXPECT_NEAR((Offset() - Vector3(0, 1, 1)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(animator->GetClip("B"), b);
    EXPECT_EQ(animator->GetClip("Missing"), nullptr);
    animator->positionWeight = 0.5f;
    Frames(1);
    EXPECT_NEAR((Offset() - Vector3(0, 0.5f, 0.5f)).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(ProceduralAnimationTest, AClipBlockedByATriggeredAvoidedClipReturnsToRestSilently) {
    ProceduralAnimation* aim = Clip("Aim", {0, 0, 1});
    ProceduralAnimation* sprint = Clip("Sprint", {0, 1, 0});
    // The connection belongs to the clip that gives way: aim holds it and names sprint as the one
    // to avoid.
    aim->connections.push_back({ProceduralAnimationConnection::ConnectionType::Avoid, Engine::Ref(sprint)});
    int calls = 0;
    aim->events.TriggerBegan.handlers.Add([&] { ++calls; });
    aim->events.TriggerHeld.handlers.Add([&] { ++calls; });
    aim->events.TriggerEnded.handlers.Add([&] { ++calls; });
    aim->IsTriggered = true;
    Frames(30);
    ASSERT_GT(aim->progress, 0.99f);
    // Reaching full progress has already raised callbacks, so the count restarts here to cover the
    // blocked stretch alone.
    calls = 0;
    sprint->IsTriggered = true;
    // Letting go would normally raise the exit callback; with sprint triggered in the same frame,
    // aim has to sink back without it.
    aim->IsTriggered = false;
    Frames(30);
    EXPECT_LT(aim->progress, 0.01f);
    EXPECT_EQ(calls, 0) << "no enter, hold or exit while blocked";
}

TEST_F(ProceduralAnimationTest, AForthOnlyEventFiresWhenTheProgressRisesPastItsLocationOnly) {
    ProceduralAnimation* clip = Clip("Kick", {0, 0, 1});
    CustomProceduralAnimationEvent forth;
    forth.type = CustomProceduralAnimationEvent::CustomProceduralAnimationEventType::ForthOnly;
    forth.location = 0.5f;
    int fired = 0;
    forth.onLocate.handlers.Add([&] { ++fired; });
    // push_back stores a copy, so the type, the location and the handler are all set beforehand.
    clip->customEvents.push_back(forth);
    clip->SetTrigger(true);
    Frames(30);
    EXPECT_EQ(fired, 1);
    clip->SetTrigger(false);
    // The progress falls through 0.5 again on the way back, and the count must stay at 1.
    Frames(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(ProceduralAnimationTest, TriggeringASyncedClipLogsAndTheSynchronisationWins) {
    ProceduralAnimation* leader = Clip("Leader", {0, 0, 1});
    ProceduralAnimation* follower = Clip("Follower", {0, 1, 0});
    follower->connections.push_back(
        {ProceduralAnimationConnection::ConnectionType::SyncAll, Engine::Ref(leader)});
    // The call logs its message but still sets the flag. It is the next frame that overwrites the
    // flag with the leader's, which is not triggered.
    follower->SetTrigger(true);
    EXPECT_TRUE(log->Contains("Can't trigger Follower due to synced connection with Leader"));
    EXPECT_TRUE(follower->IsTriggered);
    Frames(1);
    EXPECT_FALSE(follower->IsTriggered) << "copied from the leader";
    leader->IsTriggered = true;
    Frames(20);
    EXPECT_FLOAT_EQ(follower->progress, leader->progress);
}

TEST_F(ProceduralAnimationTest, AKickTriggeredTwiceWithinItsRateKicksOnceAndDecays) {
    ProceduralAnimation* clip = Clip("Recoil", {0, 0, 0});
    auto* kick = clip->Owner()->AddComponent<KickModifier>();
    kick->triggerRate = 2.0f;  // at most one kick per half second
    Frames(1);
    kick->Trigger();
    kick->Trigger();
    // Two kicks would add up to -8; the second call falls within the 1 / 2 = 0.5 s that the rate
    // allows for one kick.
    EXPECT_FLOAT_EQ(kick->currentPosition.z, -4.0f) << "the depth kicks by its full value, once";
    Frames(2);
    // Only two frames, about 0.03 s, have passed, so this call is ignored and the kick goes on
    // decaying from -4 towards 0.
    kick->Trigger();
    EXPECT_GT(kick->currentPosition.z, -4.0f) << "still within the rate: no new kick";
    Frames(60);
    EXPECT_NEAR(kick->currentPosition.Magnitude(), 0.0f, 1e-3f);
    // A full second later the rate allows a kick again, and it starts from a position that has
    // returned to nearly zero.
    kick->Trigger();
    EXPECT_LT(kick->currentPosition.z, -3.9f);
}

TEST_F(ProceduralAnimationTest, ASpringOscillatesAndDiesOutAndAWaveMovesTheRestPose) {
    ProceduralAnimation* clip = Clip("Land", {0, 0, 0});
    auto* spring = clip->Owner()->AddComponent<SpringModifier>();
    spring->position.value = {0, 1, 0};
    spring->position.speed = 20.0f;
    spring->position.fadeOutTime = 0.2f;
    Frames(1);
    spring->Trigger();
    float largest = 0.0f;
    // The offset swings through both signs, so the largest size over a third of a second is
    // collected; a single reading could hit a zero crossing.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, std::abs(spring->positionOffset().y));
    }
    EXPECT_GT(largest, 0.05f);
    // Two seconds are ten times the fade-out time of 0.2 s.
    Frames(120);
    EXPECT_LT(std::abs(spring->positionOffset().y), 1e-3f);

    auto* wave = clip->Owner()->AddComponent<WaveModifier>();
    wave->position.amount = {0, 0.1f, 0};
    clip->Modifiers()->RefreshClips();  // the manager found its modifiers before its first frame
    Frames(7);
    EXPECT_NE(wave->defaultPosition().y, 0.0f) << "the wave enters the rest pose";
    // The clip was never triggered and its own target is zero, so what remains is the wave in the
    // rest pose plus the rest of the spring.
    EXPECT_NEAR(clip->targetPosition().y, wave->defaultPosition().y + spring->positionOffset().y, 1e-5f)
        << "fully visible at progress 0";
}

TEST_F(ProceduralAnimationTest, AToggleTriggerFlipsItsClipOnEveryPressAndRaisesItsCallbacks) {
    ProceduralAnimation* clip = Clip("Lean", {0, 0, 1});
    auto* trigger = clip->Owner()->AddComponent<ProceduralAnimationTrigger>();
    trigger->type = ProceduralAnimationTrigger::TriggerType::Toggle;
    trigger->inputAction.SetBindings({"Q"});
    int began = 0;
    int ended = 0;
    trigger->triggerBegan.handlers.Add([&] { ++began; });
    trigger->triggerEnded.handlers.Add([&] { ++ended; });
    Frames(1);
    // The first press turns the clip on and the second turns it off. Each release gets its own
    // frame and must change nothing.
    for (int press = 0; press < 2; ++press) {
        Engine::InputSystem::Get().QueueKey("Q", true);
        Frames(1);
        Engine::InputSystem::Get().QueueKey("Q", false);
        Frames(1);
        EXPECT_EQ(clip->IsTriggered, press == 0);
    }
    // Two presses and two releases make one begin and one end, so the callbacks follow the clip's
    // state and not the key.
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}
