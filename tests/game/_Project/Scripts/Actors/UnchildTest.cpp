// Unchild detaches its child at creation, keeping the child's world pose.

#include "_Project/Scripts/Actors/Unchild.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldFixture.h"

using UnchildTest = WorldTest;

TEST_F(UnchildTest, TheChildBecomesARootObjectAtTheSameWorldPosition) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("Muzzle");
    parent->GetTransform()->SetPosition({1, 2, 3});
    Engine::SceneObject* child = Engine::SceneObject::Create("Trail", parent);
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // The component is added while the parent is inactive, so its child can be set before
    // activation makes it run.
    parent->SetActive(false);
    auto* unchild = parent->AddComponent<Morvent::Unchild>();
    unchild->child = child->GetTransform();
    parent->SetActive(true);

    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GetScene(), parent->GetScene());
    const Engine::Vector3 p = child->GetTransform()->Position();
    // The parent is not rotated, so the world position is (1, 2, 3) + (0, 0, 1) = (1, 2, 4).
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 4);
}

TEST_F(UnchildTest, WithoutAChildNothingHappens) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Empty");
    // The object is already active here, so the component is created with no child set and has to
    // accept that.
    object->AddComponent<Morvent::Unchild>();
    EXPECT_EQ(object->Parent(), nullptr);
}
