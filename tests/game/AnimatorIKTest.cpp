// Hand placement of a bot body: in every IK pass of the body's animator each set target pins its hand goal
// to the target's world pose with full weights; an empty target leaves its hand to the animation; a
// removed component pins nothing more; on a body whose animator maps the arm bones the hands reach the
// targets.

#include "AnimatorIK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/Fields.h"
#include "tests/support/WorldFixture.h"

using Engine::IKGoal;
using Engine::IKGoalState;
using Engine::Quaternion;
using Engine::Vector3;
using Morvent::Animations::AnimatorIK;

namespace {

// Two layers, so the pinning is seen in each layer's pass.
const char* const kTwoLayers = R"({
    "clips": [{"name": "Idle", "length": 1}, {"name": "Aim", "length": 1}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]},
               {"name": "UpperBody", "weight": 1, "states": [{"name": "Aim", "clip": "Aim"}]}]})";

// Reads the target's world pose at the moment of the call, so call it after the frame has run and
// before the target moves again. The weights are compared exactly, the pose with a small
// tolerance.
void ExpectPinnedTo(const IKGoalState& goal, const Engine::Transform& target) {
    EXPECT_EQ(goal.positionWeight, 1.0f);
    EXPECT_EQ(goal.rotationWeight, 1.0f);
    EXPECT_NEAR((goal.position - target.Position()).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(goal.rotation, target.Rotation()), 0.0f, 1e-3f);
}

}  // namespace

// Builds a root with the model and the weapon as siblings, and both hand targets under the weapon.
// The targets are therefore not part of the animated body, and they move whenever the weapon does.
class AnimatorIKTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::SceneObject* root = Engine::SceneObject::Create("BotBody");
        // The root is moved and turned so that local and world poses differ; a goal taken from a
        // target's local pose would fail the checks.
        root->GetTransform()->SetPosition({10, 0, -4});
        root->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
        body = Engine::SceneObject::Create("Model", root);
        Engine::SceneObject* weapon = Engine::SceneObject::Create("Weapon", root);
        // Heights add up along the chain, as the root only turns about y: the left target ends at
        // 1.4 + 0.05 = 1.45 and the right one at 1.4 - 0.02 = 1.38.
        weapon->GetTransform()->SetLocalPosition({0.3f, 1.4f, 0.5f});
        left = Engine::SceneObject::Create("LeftHandTarget", weapon)->GetTransform();
        left->SetLocalPosition({-0.1f, 0.05f, 0.35f});
        left->SetLocalRotation(Quaternion::Euler(10, 0, -80));
        right = Engine::SceneObject::Create("RightHandTarget", weapon)->GetTransform();
        right->SetLocalPosition({0.05f, -0.02f, -0.1f});
        right->SetLocalRotation(Quaternion::Euler(0, 15, 90));

        animator = body->AddComponent<Engine::Animator>();
        std::string error;
        animator->SetController(Engine::AnimatorController::FromText(kTwoLayers, &error));
        // A controller that fails to parse ends the setup here with the parser's message, and the
        // test body does not run.
        ASSERT_NE(animator->Controller(), nullptr) << error;
        ik = body->AddComponent<AnimatorIK>();
    }

    // Plain pointers into the world, set again for each test. A test that destroys one of these
    // objects must not use its pointer afterwards.
    Engine::SceneObject* body = nullptr;
    Engine::Transform* left = nullptr;
    Engine::Transform* right = nullptr;
    Engine::Animator* animator = nullptr;
    AnimatorIK* ik = nullptr;
};

TEST_F(AnimatorIKTest, BothHandsArePinnedToTheirTargetsInEveryLayersPassAndFollowThem) {
    ik->SetTargets(left, right);
    Frames(1);
    // The bound matches the two layers of kTwoLayers; change both together.
    for (int layer = 0; layer < 2; ++layer) {
        SCOPED_TRACE(layer);
        ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::LeftHand, layer), *left);
        ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::RightHand, layer), *right);
    }

    // The parent of the left target is the weapon, so this one write moves both targets.
    // SetTargets is not called again: the component has to read the poses anew in each frame.
    left->Parent()->SetLocalPosition({0.3f, 1.2f, 0.9f});  // the weapon sways
    right->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    Frames(1);
    ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::LeftHand, 1), *left);
    ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::RightHand, 1), *right);
}

TEST_F(AnimatorIKTest, AnEmptyTargetLeavesItsHandToTheAnimation) {
    ik->SetTargets(left, nullptr);
    Frames(1);
    ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::LeftHand, 0), *left);
    // A zero weight is what leaves the hand free, so the goal's position and rotation are not
    // checked.
    EXPECT_EQ(animator->RecordedIKGoal(IKGoal::RightHand, 0).positionWeight, 0.0f);
    EXPECT_EQ(animator->RecordedIKGoal(IKGoal::RightHand, 0).rotationWeight, 0.0f);

    // Swaps the roles: the left hand was pinned a frame ago, so its weights must fall back to zero
    // rather than linger.
    ik->SetTargets(nullptr, right);
    Frames(1);
    EXPECT_EQ(animator->RecordedIKGoal(IKGoal::LeftHand, 0).positionWeight, 0.0f);
    ExpectPinnedTo(animator->RecordedIKGoal(IKGoal::RightHand, 0), *right);

    // A target destroyed with its weapon reads as empty.
    Engine::Destroy(right->Owner());
    // The component still has the destroyed target set, since SetTargets is not called again. The
    // weight is read only after two frames, so the test does not demand the change in the first.
    Frames(2);
    EXPECT_EQ(animator->RecordedIKGoal(IKGoal::RightHand, 0).positionWeight, 0.0f);
}

TEST_F(AnimatorIKTest, RemovingTheComponentAtDeathEndsThePinning) {
    ik->SetTargets(left, right);
    Frames(1);
    // Proves the pinning was active, without which the zeros below would show nothing.
    ASSERT_EQ(animator->RecordedIKGoal(IKGoal::LeftHand, 0).positionWeight, 1.0f);
    // Destroys the component alone; the body and its animator live on, so the goals can still be
    // read.
    Engine::Destroy(ik);
    Frames(2);
    for (IKGoal goal : {IKGoal::LeftHand, IKGoal::RightHand}) {
        EXPECT_EQ(animator->RecordedIKGoal(goal, 0).positionWeight, 0.0f);
        EXPECT_EQ(animator->RecordedIKGoal(goal, 0).rotationWeight, 0.0f);
    }
}

TEST_F(AnimatorIKTest, OnAMappedArmTheHandBonesReachTheirTargets) {
    // Two arms under the model: shoulders 0.2 to each side at 1.45, forearm and hand 0.3 further out, bent
    // a little so the elbows point back.
    const char* const sides[2] = {"Left", "Right"};
    Engine::Transform* hands[2] = {nullptr, nullptr};
    for (int s = 0; s < 2; ++s) {
        // Mirrors the arm: for the left side the shoulder is at x = -0.2 and the elbow at -0.5.
        // The bend of 20 degrees brings the hand to about -0.78 instead of -0.8.
        const float out = s == 0 ? -1.0f : 1.0f;
        Engine::SceneObject* shoulder = Engine::SceneObject::Create(std::string(sides[s]) + "UpperArm", body);
        shoulder->GetTransform()->SetLocalPosition({0.2f * out, 1.45f, 0});
        Engine::SceneObject* elbow = Engine::SceneObject::Create("Forearm", shoulder);
        elbow->GetTransform()->SetLocalPosition({0.3f * out, 0, 0});
        elbow->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 20 * out, 0));
        hands[s] = Engine::SceneObject::Create("Hand", elbow)->GetTransform();
        hands[s]->SetLocalPosition({0.3f * out, 0, 0});
    }
    // Maps three bones per arm by paths relative to the model. Both arms use the names Forearm and
    // Hand, so the upper arm's name tells them apart, and the paths must match the objects created
    // above.
    ASSERT_TRUE(Engine::FromJsonText(R"({"bones": [{"bone": 13, "path": "LeftUpperArm"},
        {"bone": 15, "path": "LeftUpperArm/Forearm"}, {"bone": 17, "path": "LeftUpperArm/Forearm/Hand"},
        {"bone": 14, "path": "RightUpperArm"}, {"bone": 16, "path": "RightUpperArm/Forearm"},
        {"bone": 18, "path": "RightUpperArm/Forearm/Hand"}]})",
                                     *animator)
                    .ok);
    // The gun held in front of the chest: both targets within the arms' reach.
    left->SetLocalPosition({-0.45f, 0.0f, -0.05f});
    // In the model's space this is (0.15, 1.35, 0.25), about 0.27 from the right shoulder; the
    // left target is about 0.46 from its own. Both are below the arm length of 0.3 + 0.3 = 0.6,
    // without which the hands could not arrive.
    right->SetLocalPosition({-0.15f, -0.05f, -0.25f});
    ik->SetTargets(left, right);
    Frames(1);
    // Checks the bones themselves rather than the recorded goals, with wider tolerances than
    // ExpectPinnedTo because the arm has to be solved to reach the pose.
    EXPECT_NEAR((hands[0]->Position() - left->Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((hands[1]->Position() - right->Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(hands[0]->Rotation(), left->Rotation()), 0.0f, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(hands[1]->Rotation(), right->Rotation()), 0.0f, 0.1f);
}
