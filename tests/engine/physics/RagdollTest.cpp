// Joints for ragdolls: a small jointed body falls, settles and stays together; joined bodies do not
// collide; destroying a joint frees the body.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;

namespace {

class RagdollTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        pelvis = Body(Box("Pelvis", {0, 3, 0}, {0.4f, 0.3f, 0.25f}), 10);
        torso = Body(Box("Torso", {0, 3.45f, 0}, {0.45f, 0.6f, 0.3f}), 15);
        head = Body(Sphere("Head", {0, 4.0f, 0}, 0.15f), 4);
        arm = Body(Box("Arm", {0.45f, 3.6f, 0}, {0.5f, 0.12f, 0.12f}), 3);
        Join(torso, pelvis, {0, -0.3f, 0});
        headJoint = Join(head, torso, {0, -0.15f, 0});
        Join(arm, torso, {-0.25f, 0, 0});
    }
    CharacterJoint* Join(Rigidbody* body, Rigidbody* to, Vector3 anchor) {
        auto* joint = body->Owner()->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(to);
        joint->SetAnchor(anchor);
        joint->SetAxis({0, 1, 0});
        joint->SetSwingAxis({1, 0, 0});
        joint->SetTwistLimits(-30, 30);
        joint->SetSwingLimits(45, 45);
        return joint;
    }
    // Distance between where the anchor sits on the body and where it sat on the connected body at rest.
    float Gap(const Rigidbody* body, Vector3 anchor, const Rigidbody* to, Vector3 restOnTo) {
        Vector3 a = body->GetTransform()->TransformPoint(anchor);
        Vector3 b = to->GetTransform()->TransformPoint(restOnTo);
        return Vector3::Distance(a, b);
    }

    Rigidbody* pelvis = nullptr;
    Rigidbody* torso = nullptr;
    Rigidbody* head = nullptr;
    Rigidbody* arm = nullptr;
    CharacterJoint* headJoint = nullptr;
};

TEST_F(RagdollTest, AJointedBodyFallsSettlesAndStaysTogether) {
    pelvis->SetAngularVelocity({0, 0, 3});  // tip it so it folds on landing
    Frames(2);
    EXPECT_TRUE(headJoint->IsActive());
    Simulate(5.0f);
    for (Rigidbody* rb : {pelvis, torso, head, arm}) {
        SCOPED_TRACE(rb->Owner()->Name());
        EXPECT_LT(rb->Speed(), 0.1f);
        EXPECT_LT(rb->AngularVelocity().Magnitude(), 0.3f);
        EXPECT_GT(rb->GetTransform()->Position().y, 0.0f);
        EXPECT_LT(rb->GetTransform()->Position().y, 1.0f);
    }
    // Anchors keep within a few centimetres of their rest places on the connected bodies.
    EXPECT_LT(Gap(torso, {0, -0.3f, 0}, pelvis, {0, 0.15f, 0}), 0.05f);
    EXPECT_LT(Gap(head, {0, -0.15f, 0}, torso, {0, 0.4f, 0}), 0.05f);
    EXPECT_LT(Gap(arm, {-0.25f, 0, 0}, torso, {0.2f, 0.15f, 0}), 0.05f);
}

TEST_F(RagdollTest, JoinedBodiesDoNotPushEachOtherApart) {
    // The torso overlaps the pelvis by 0.1 m; without the joint's exclusion they would be thrown apart.
    torso->GetTransform()->SetPosition({0, 3.35f, 0});
    for (Rigidbody* rb : {pelvis, torso, head, arm}) rb->SetUseGravity(false);
    Frames(1);
    Destroy(headJoint);
    Destroy(arm->Owner());
    Simulate(0.5f);
    EXPECT_LT(pelvis->Speed(), 0.05f);
    EXPECT_LT(torso->Speed(), 0.05f);
}

TEST_F(RagdollTest, KinematicBodiesHoldTheRagdollUntilTheyTurnDynamic) {
    for (Rigidbody* rb : {pelvis, torso, head, arm}) rb->SetIsKinematic(true);
    Simulate(1.0f);
    EXPECT_NEAR(head->GetTransform()->Position().y, 4.0f, 1e-5f);
    EXPECT_FALSE(headJoint->IsActive());
    for (Rigidbody* rb : {pelvis, torso, head, arm}) rb->SetIsKinematic(false);
    Simulate(0.5f);
    EXPECT_TRUE(headJoint->IsActive());
    EXPECT_LT(head->GetTransform()->Position().y, 3.5f);
    EXPECT_LT(Gap(head, {0, -0.15f, 0}, torso, {0, 0.4f, 0}), 0.05f);
}

TEST_F(RagdollTest, DestroyingAJointFreesItsBody) {
    torso->SetIsKinematic(true);
    pelvis->SetIsKinematic(true);
    arm->SetIsKinematic(true);
    Simulate(0.5f);
    EXPECT_NEAR(head->GetTransform()->Position().y, 4.0f, 0.05f);  // hangs on the kinematic torso
    Destroy(headJoint);
    for (Rigidbody* rb : {pelvis, torso, arm}) rb->GetTransform()->Translate({2, 0, 0}, Space::World);
    Simulate(1.0f);
    EXPECT_NEAR(head->GetTransform()->Position().x, 0.0f, 0.05f);
    EXPECT_LT(head->GetTransform()->Position().y, 0.3f);
}

// The authored bodies nest their bones (the torso under the pelvis, the head under the torso) and draw them
// interpolated: writing a parent bone between steps moves its children, which must still count as the
// physics' own writes, or every step would teleport them and keep the whole body awake.
TEST_F(RagdollTest, NestedInterpolatedBonesComeToRestAndSleep) {
    Rigidbody* hips = Body(Box("Hips", {10, 1.0f, 0}, {0.4f, 0.3f, 0.25f}), 10);
    Rigidbody* chest = Body(Box("Chest", {10, 1.45f, 0}, {0.45f, 0.6f, 0.3f}, 0, hips->Owner()), 15);
    Rigidbody* skull = Body(Box("Skull", {10, 1.95f, 0}, {0.25f, 0.3f, 0.25f}, 0, chest->Owner()), 4);
    Join(chest, hips, {0, -0.3f, 0});
    Join(skull, chest, {0, -0.15f, 0});
    for (Rigidbody* rb : {hips, chest, skull}) rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    hips->SetAngularVelocity({0, 0, 2});
    Simulate(6.0f);
    for (Rigidbody* rb : {hips, chest, skull}) {
        SCOPED_TRACE(rb->Owner()->Name());
        EXPECT_TRUE(rb->IsSleeping());
        EXPECT_LT(rb->GetTransform()->Position().y, 1.0f);
    }
    EXPECT_LT(Gap(chest, {0, -0.3f, 0}, hips, {0, 0.15f, 0}), 0.05f);
}

}  // namespace
