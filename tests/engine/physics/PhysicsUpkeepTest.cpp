// What the physics world keeps of the scene between steps: a collider's rigid body follows the hierarchy
// (new parents, bodies added and removed), a static collider follows its parent's moves, and many
// colliders leaving in one frame leave exactly the others behind.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/PhysicsScene.h"

using Engine::Vector3;

class PhysicsUpkeep : public PhysicsTest {};

TEST_F(PhysicsUpkeep, AColliderFindsItsRigidBodyAgainAfterTheHierarchyChanges) {
    Engine::SceneObject* first = Object("First", {0, 0, 0});
    Engine::SceneObject* second = Object("Second", {5, 0, 0});
    Engine::Rigidbody* firstBody = first->AddComponent<Engine::Rigidbody>();
    Engine::Rigidbody* secondBody = second->AddComponent<Engine::Rigidbody>();
    // Part has no body of its own, so the lookup has to climb to its parent to find one.
    Engine::BoxCollider* part = Box("Part", {0, 1, 0}, Vector3::One(), 0, first);
    EXPECT_EQ(part->AttachedRigidbody(), firstBody);

    // No frame runs between this and the check, so a changed parent must count at once.
    part->Owner()->SetParent(second);
    EXPECT_EQ(part->AttachedRigidbody(), secondBody) << "a new parent";

    Engine::Rigidbody* own = part->Owner()->AddComponent<Engine::Rigidbody>();
    EXPECT_EQ(part->AttachedRigidbody(), own) << "a body on its own object";

    // Destroy only marks the component; the frame below removes it, and only then does the lookup
    // fall back to the parent's body.
    Engine::Destroy(own);
    EXPECT_EQ(part->AttachedRigidbody(), own) << "a marked body counts until it is removed";
    Frames(1);
    EXPECT_EQ(part->AttachedRigidbody(), secondBody) << "the removed body is forgotten";

    part->Owner()->SetParent(nullptr);
    EXPECT_EQ(part->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsUpkeep, AStaticColliderFollowsItsParentsMoves) {
    Engine::SceneObject* holder = Object("Holder", {0, 0, 0});
    Box("Crate", {0, 0, 5}, Vector3::One(), 0, holder);
    // Six frames make 0.1 s, enough for several fixed steps, so the crate is settled as a static
    // collider before its parent moves.
    Simulate(0.1f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    // The crate is centred at z 5 and 1 m deep, so its near face lies at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Only the parent moves; the crate's own transform is untouched.
    holder->GetTransform()->SetPosition({10, 0, 0});
    // The crate keeps its offset from the holder and ends at (10, 0, 5), so the old ray finds
    // nothing and the one from x 10 measures 4.5 again.
    Simulate(0.1f);
    EXPECT_FALSE(Engine::Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    ASSERT_TRUE(Engine::Physics::Raycast({10, 0, 0}, Vector3::Forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsUpkeep, CollidersLeavingTogetherLeaveTheOthersAndComeBackWhenEnabled) {
    std::vector<Engine::BoxCollider*> row;
    // Centres run from z 2 to z 400 with 1 m gaps, so a 1000 m ray along z crosses every crate
    // separately.
    for (int i = 0; i < 200; ++i) row.push_back(Box("Crate", {0, 0, 2.0f + 2.0f * static_cast<float>(i)}));
    Simulate(0.05f);
    // Takes out the 100 even crates. Disabling row[1] as well leaves 99 of the 200.
    for (int i = 0; i < 200; i += 2) Engine::Destroy(row[static_cast<size_t>(i)]->Owner());
    row[1]->SetEnabled(false);
    Frames(1);
    auto hitsAlongTheRow = [] {
        return Engine::Physics::RaycastAll({0, 0, 0}, Vector3::Forward(), 1000.0f).size();
    };
    EXPECT_EQ(hitsAlongTheRow(), 99u) << "the odd crates but the disabled one";
    // Counts again after further steps, so that a removed collider cannot return with a later
    // update.
    Simulate(0.05f);
    EXPECT_EQ(hitsAlongTheRow(), 99u);

    // Enabling counts for the next query without a frame in between.
    row[1]->SetEnabled(true);
    EXPECT_EQ(hitsAlongTheRow(), 100u);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
    // With row[0] destroyed, row[1] at z 4 is the nearest crate left.
    EXPECT_EQ(hit.collider, row[1]);
}
