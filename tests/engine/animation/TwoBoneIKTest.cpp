// Hand IK on a small jointed arm (shoulder, elbow, hand, 0.3 m bones, bent a little at the elbow) driven by
// an animator whose IK pass sets the right-hand goal: a reachable goal is met with the bone lengths kept
// and the elbow on its side, an unreachable one straightens the arm toward it, weight 0 leaves the pose,
// the rotation goal turns the hand, and the solve overlays each frame's pose instead of drifting from the
// last one.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::IKGoal;
using Engine::Quaternion;
using Engine::Vector3;

namespace TwoBoneIKTest {

// Sets the right-hand goal in every IK pass.
class HandGoal : public Engine::Component, public Engine::IAnimatorIKReceiver {
public:
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float positionWeight = 1;
    float rotationWeight = 0;
    // Dereferenced without a check in OnAnimatorIK, so it has to be set before the first frame
    // runs; SetUp does that right after adding the component.
    Engine::Animator* animator = nullptr;

    // The int argument is ignored, so each call sends the same goal. All four values are sent
    // again from the public fields in each pass, which lets a test change a field between two
    // calls of Frames and see the effect in the next frame.
    void OnAnimatorIK(int) override {
        animator->SetIKPosition(IKGoal::RightHand, position);
        animator->SetIKRotation(IKGoal::RightHand, rotation);
        animator->SetIKPositionWeight(IKGoal::RightHand, positionWeight);
        animator->SetIKRotationWeight(IKGoal::RightHand, rotationWeight);
    }
};

}  // namespace TwoBoneIKTest

ENGINE_COMPONENT(TwoBoneIKTest::HandGoal)

using TwoBoneIKTest::HandGoal;

class TwoBoneIK : public WorldTest {
protected:
    // Both segments share this length, so the arm reaches at most 2 * 0.3 = 0.6 m from the
    // shoulder. The goals in the tests are chosen as reachable or not against that number.
    static constexpr float kBone = 0.3f;

    void SetUp() override {
        WorldTest::SetUp();
        Engine::SceneObject* body = Engine::SceneObject::Create("Body");
        // With the body away from the origin, local and world positions differ: the shoulder is at
        // (0.2, 1.4, 0) locally and at (2.2, 1.4, 1) in the world. Goals are world positions, so
        // the tests build them from upper->Position().
        body->GetTransform()->SetPosition({2, 0, 1});
        Engine::SceneObject* shoulder = Engine::SceneObject::Create("Shoulder", body);
        shoulder->GetTransform()->SetLocalPosition({0.2f, 1.4f, 0});
        Engine::SceneObject* elbow = Engine::SceneObject::Create("Elbow", shoulder);
        elbow->GetTransform()->SetLocalPosition({kBone, 0, 0});
        Engine::SceneObject* hand = Engine::SceneObject::Create("Hand", elbow);
        hand->GetTransform()->SetLocalPosition({kBone, 0, 0});
        // Bent a little, the hand forward (+z) of the straight line: the elbow points back.
        elbow->GetTransform()->SetLocalRotation(Quaternion::Euler(0, -20, 0));
        upper = shoulder->GetTransform();
        lower = elbow->GetTransform();
        end = hand->GetTransform();
        // Taken before the animator exists, so these are the rotations of the untouched pose that
        // AtRest compares with.
        restUpper = upper->LocalRotation();
        restLower = lower->LocalRotation();
        restEnd = end->LocalRotation();

        animator = body->AddComponent<Engine::Animator>();
        std::string error;
        // The only clip has a name and a length and nothing that moves a bone, so each frame's
        // pose before the solve is the one built above.
        animator->SetController(Engine::AnimatorController::FromText(
            R"({"clips": [{"name": "Idle", "length": 1}],
                "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
            &error));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // animator that has no controller.
        ASSERT_NE(animator->Controller(), nullptr) << error;
        // The paths start below Body, the animator's own object, and repeat the names given to
        // Create above; rename a joint in one place and the other must follow.
        ASSERT_TRUE(Engine::FromJsonText(R"({"bones": [{"bone": 14, "path": "Shoulder"},
                                                      {"bone": 16, "path": "Shoulder/Elbow"},
                                                      {"bone": 18, "path": "Shoulder/Elbow/Hand"}]})",
                                         *animator)
                        .ok);
        goal = body->AddComponent<HandGoal>();
        goal->animator = animator;
    }

    // Measured between world positions, so a solve that moved a joint instead of turning it would
    // show up as a changed length.
    float UpperLength() const { return (lower->Position() - upper->Position()).Magnitude(); }
    float LowerLength() const { return (end->Position() - lower->Position()).Magnitude(); }
    // Which side of the shoulder-hand line the elbow lies on, along z.
    float ElbowSide() const {
        // Subtracting the part of the elbow offset that runs along the shoulder-hand line leaves
        // the part across it. At rest the line is about (0.985, 0, 0.174) and the offset (0.3, 0,
        // 0), so the dot product is 0.295 and the z left over is about -0.051. A straight arm
        // gives 0.
        Vector3 line = (end->Position() - upper->Position()).Normalized();
        Vector3 e = lower->Position() - upper->Position();
        return (e - line * Vector3::Dot(e, line)).z;
    }
    bool AtRest() const {
        return upper->LocalRotation() == restUpper && lower->LocalRotation() == restLower &&
               end->LocalRotation() == restEnd;
    }

    Engine::Animator* animator = nullptr;
    HandGoal* goal = nullptr;
    Engine::Transform* upper = nullptr;
    Engine::Transform* lower = nullptr;
    Engine::Transform* end = nullptr;
    Quaternion restUpper, restLower, restEnd;
};

TEST_F(TwoBoneIK, TheHandReachesAReachableGoalWithItsBonesKeptAndTheElbowOnItsSide) {
    const Vector3 shoulder = upper->Position();
    // Checked first because the last expectation, that the elbow still bends back, means nothing
    // unless it started on that side.
    ASSERT_LT(ElbowSide(), 0.0f) << "the rest pose bends the elbow back";
    // The offsets are about 0.42, 0.40 and 0.36 m long, all within the 0.6 m reach, so the elbow
    // has to bend for each. The goals follow one another without a reset.
    for (const Vector3 offset :
         {Vector3{0.35f, -0.2f, 0.1f}, Vector3{0.1f, 0.3f, 0.25f}, Vector3{-0.2f, 0, 0.3f}}) {
        goal->position = shoulder + offset;
        Frames(1);
        EXPECT_NEAR((end->Position() - goal->position).Magnitude(), 0.0f, 1e-4f)
            << offset.x << "," << offset.y;
        EXPECT_NEAR(UpperLength(), kBone, 1e-4f);
        EXPECT_NEAR(LowerLength(), kBone, 1e-4f);
        EXPECT_NEAR((upper->Position() - shoulder).Magnitude(), 0.0f, 1e-6f) << "the shoulder stays put";
    }
    // This goal lies straight along x, so the elbow's offset from the line can show in z
    // undisturbed. With sides 0.3, 0.3 and 0.4 it is sqrt(0.09 - 0.04), about 0.22 m.
    goal->position = shoulder + Vector3{0.4f, 0, 0};
    Frames(1);
    EXPECT_LT(ElbowSide(), 0.0f) << "the elbow keeps bending back";
}

TEST_F(TwoBoneIK, AnUnreachableGoalStraightensTheArmTowardIt) {
    const Vector3 shoulder = upper->Position();
    // About 1.02 m away, well past the 0.6 m reach.
    goal->position = shoulder + Vector3{0.5f, 0.8f, -0.4f};
    Frames(1);
    const Vector3 direction = (goal->position - shoulder).Normalized();
    // A straight arm puts the hand 0.6 m and the elbow 0.3 m along the direction to the goal.
    // Checking both rules out an arm that points the right way but is still bent.
    EXPECT_NEAR((end->Position() - (shoulder + direction * (2 * kBone))).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((lower->Position() - (shoulder + direction * kBone)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(TwoBoneIK, WeightZeroLeavesThePoseAndTheSolveIsUndoneTheNextFrame) {
    goal->position = upper->Position() + Vector3{0.2f, -0.3f, 0.2f};
    goal->positionWeight = 0;
    Frames(2);
    EXPECT_TRUE(AtRest());

    goal->positionWeight = 1;
    Frames(1);
    // Shows that the solve did move the arm; without it the last check could pass with an IK pass
    // that does nothing.
    EXPECT_FALSE(AtRest());
    goal->positionWeight = 0;
    Frames(1);
    EXPECT_TRUE(AtRest()) << "the next frame starts again from the pose before the solve";
}

TEST_F(TwoBoneIK, APartialWeightPullsPartWayAndStaysThereFrameAfterFrame) {
    // Read before any frame runs, so it is the unsolved hand position from which the half weight
    // is measured.
    const Vector3 rest = end->Position();
    goal->position = upper->Position() + Vector3{0.25f, -0.3f, 0.15f};
    goal->positionWeight = 0.5f;
    Frames(1);
    const Vector3 halfWay = Vector3::Lerp(rest, goal->position, 0.5f);
    EXPECT_NEAR((end->Position() - halfWay).Magnitude(), 0.0f, 1e-4f);
    // If each solve started from the last result, the remaining gap would halve every frame and be
    // down to 1/64 after six, far outside the tolerance around the halfway point.
    Frames(5);
    EXPECT_NEAR((end->Position() - halfWay).Magnitude(), 0.0f, 1e-4f) << "no drift toward the goal";
}

TEST_F(TwoBoneIK, TheRotationGoalTurnsTheHandByItsWeight) {
    const Quaternion rest = end->Rotation();
    // With the position weight at 0, only the rotation goal can turn the hand.
    goal->positionWeight = 0;
    goal->rotation = Quaternion::Euler(30, 60, -10);
    goal->rotationWeight = 1;
    Frames(1);
    EXPECT_NEAR(Quaternion::Angle(end->Rotation(), goal->rotation), 0.0f, 0.05f);
    goal->rotationWeight = 0.5f;
    Frames(1);
    // The expected turn is measured from the rest rotation, although the frame before had the hand
    // fully on the goal. Starting from that frame's result would leave it there instead of
    // halfway.
    EXPECT_NEAR(Quaternion::Angle(end->Rotation(), Quaternion::Slerp(rest, goal->rotation, 0.5f)), 0.0f,
                0.05f);
}

TEST_F(TwoBoneIK, AStraightArmBendsItsElbowTowardTheHint) {
    lower->SetLocalRotation(Quaternion::Identity());
    const Vector3 shoulder = upper->Position();
    const Vector3 target = shoulder + Vector3{0.4f, 0, 0};
    for (const float hint : {1.0f, -1.0f}) {
        // The solver is called directly here and no frame runs, so nothing restores the pose
        // between rounds. Without resetting both joints, the second round would start from the
        // first one's bend rather than from a straight arm.
        lower->SetLocalRotation(Quaternion::Identity());
        upper->SetLocalRotation(Quaternion::Identity());
        Engine::IKGoalState state;
        state.position = target;
        state.positionWeight = 1;
        Engine::SolveTwoBoneIK(*upper, *lower, *end, state, {0, 0, hint});
        EXPECT_NEAR((end->Position() - target).Magnitude(), 0.0f, 1e-4f);
        // Multiplying by the hint makes one check serve both signs: the product is positive when
        // the elbow is on the hinted side. The 0.4 m target puts it about 0.22 m off the line,
        // well over 0.05.
        EXPECT_GT(ElbowSide() * hint, 0.05f) << "hint " << hint;
    }
}
