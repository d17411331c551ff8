// The cached world pose: every way a pose can change (a local setter on the object or an ancestor, a new
// parent, a replaced transform) reaches the cached values of the whole subtree, also when the subtree was
// left stale by an earlier change, and the pose stamp moves exactly for the transforms that may have moved.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "tests/support/WorldFixture.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The world matrix composed from the local poses up the chain, without the cache.
Matrix4x4 Composed(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    // Each ancestor is multiplied on the left, so a point passes through the nearest parent first
    // and the root last. With A at (1, 0, 0) and B at local (0, 2, 0), B's origin comes out at (1,
    // 2, 0).
    for (const Transform* p = t->Parent(); p; p = p->Parent())
        m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

// Composed from the rotations alone and not read back from the matrix, because uneven scales
// combined with turns can shear the matrix, and a sheared matrix holds no plain rotation.
Quaternion ComposedRotation(const Transform* t) {
    Quaternion q = t->LocalRotation();
    for (const Transform* p = t->Parent(); p; p = p->Parent()) q = p->LocalRotation() * q;
    return q;
}

// Compares position, a transformed point, rotation and the full matrix with values composed afresh
// from the local poses. The label appears in each failure. Its reads also leave the cached pose of
// t filled, so the next change in a test has something to make stale.
void ExpectFollows(const Transform* t, const std::string& after) {
    SCOPED_TRACE(after);
    const Matrix4x4 m = Composed(t);
    const Vector3 at = t->Position();
    // The translation sits in the fourth column, so m(0, 3), m(1, 3) and m(2, 3) are the world x,
    // y and z.
    EXPECT_NEAR(at.x, m(0, 3), 1e-4f);
    EXPECT_NEAR(at.y, m(1, 3), 1e-4f);
    EXPECT_NEAR(at.z, m(2, 3), 1e-4f);
    const Vector3 point = t->TransformPoint({1, 2, 3});
    const Vector3 expected = m.MultiplyPoint3x4({1, 2, 3});
    EXPECT_NEAR(Vector3::Distance(point, expected), 0.0f, 1e-4f);
    const Quaternion q = t->Rotation(), e = ComposedRotation(t);
    // q and -q are the same rotation, with dot products of opposite sign, so only the absolute
    // value has to be near 1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(q, e)), 1.0f, 1e-5f);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t->LocalToWorldMatrix().m[i], m.m[i], 1e-4f) << i;
    // The root's world position is its local one, read from the fresh cache as from a stale one.
    const Transform* root = t->Root();
    EXPECT_EQ(root->Position(), root->LocalPosition());
}

}  // namespace

// Builds the chain A > B > C and a separate root, Other. A serves as the root, B as the middle and
// C as the leaf, while Other is both the unrelated object and the second parent to move the leaf
// to.
class TransformCache : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        a = SceneObject::Create("A");
        b = SceneObject::Create("B", a);
        c = SceneObject::Create("C", b);
        other = SceneObject::Create("Other");
        a->GetTransform()->SetPosition({1, 0, 0});
        b->GetTransform()->SetLocalPosition({0, 2, 0});
        // The quarter turn about Y lays C's local (0, 0, 3) along the world X axis, so C starts
        // three units beside B at the same height of 2. Wrong turns show in x and z, wrong root
        // heights in y.
        b->GetTransform()->SetLocalEulerAngles({0, 90, 0});
        c->GetTransform()->SetLocalPosition({0, 0, 3});
        other->GetTransform()->SetPosition({5, 5, 5});
    }
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
    SceneObject* other = nullptr;
};

TEST_F(TransformCache, EveryKindOfChangeReachesTheCachedPoseOfTheSubtree) {
    Transform* leaf = c->GetTransform();
    // The changes build on one another: each runs on the pose left by those before it, so their
    // order matters. The leaf, for example, must go under Other before it can come back to B.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the root moves",
         [&] {
             a->GetTransform()->SetLocalPosition({-2, 1, 4});
         }},
        {"the middle turns",
         [&] {
             b->GetTransform()->SetLocalEulerAngles({30, 10, 0});
         }},
        {"the root scales unevenly",
         [&] {
             a->GetTransform()->SetLocalScale({2, 1, 0.5f});
         }},
        {"the leaf itself moves",
         [&] {
             leaf->SetLocalPosition({1, 1, 1});
         }},
        {"the leaf is put under another parent", [&] { c->SetParent(other, false); }},
        {"the leaf goes back keeping its world pose", [&] { c->SetParent(b, true); }},
        {"the middle moves by its world pose",
         [&] {
             // The setter has to work back through the root, which is now at (-2, 1, 4) with scale
             // (2, 1, 0.5) and no turn: world (3, 3, 3) is local (2.5, 2, -2).
             b->GetTransform()->SetPosition({3, 3, 3});
         }},
        {"the root turns in world space",
         [&] { a->GetTransform()->Rotate(Vector3::Up(), 45, Engine::Space::World); }},
        {"the middle is placed in local space",
         [&] {
             b->GetTransform()->SetPositionAndRotation({0, 1, 2}, Quaternion::Euler(0, 0, 60),
                                                       Engine::Space::Local);
         }},
        {"the middle's local scale changes",
         [&] {
             b->GetTransform()->SetLocalScale({1, 3, 1});
         }},
        {"the middle is loaded with another local pose",
         [&] {
             // Plays the part of a loader: Fields passes each field's name and a reference, and
             // the value is written through that reference without a setter being called. The
             // cache must notice this as well. The compile-time branch is needed because one
             // generic lambda receives both vectors and quaternions.
             auto load = [](const char* name, auto& value) {
                 if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Vector3>) {
                     // The name tells the two vectors apart: the position becomes (4, -1, 2), and
                     // another vector, such as the scale, becomes (0.5, 1, 1).
                     value = std::string(name) == "localPosition" ? Vector3{4, -1, 2} : Vector3{0.5f, 1, 1};
                 } else {
                     value = Quaternion::Euler(10, 20, 30);
                 }
             };
             b->GetTransform()->Fields(load);
         }},
        {"the leaf is loaded with another local pose",
         [&] {
             auto load = [](const char*, auto& value) {
                 // Vector fields are visited but left alone, so this load changes the rotation
                 // only.
                 if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Quaternion>)
                     value = Quaternion::Euler(0, 45, 0);
             };
             leaf->Fields(load);
         }},
    };
    // Checking before the first change fills the cache, so that change too starts from a fresh
    // leaf.
    ExpectFollows(leaf, "the start");
    for (const auto& [what, change] : changes) {
        change();
        ExpectFollows(leaf, what);
    }
}

TEST_F(TransformCache, ASecondChangeReachesALeafLeftStaleByTheFirst) {
    Transform* leaf = c->GetTransform();
    ExpectFollows(leaf, "the start");
    a->GetTransform()->SetLocalPosition({0, 10, 0});  // the leaf is stale now, nobody reads it
    b->GetTransform()->Position();                    // the middle is fresh again, the leaf still stale
    a->GetTransform()->SetLocalPosition({0, 20, 0});  // must still reach the leaf
    ExpectFollows(leaf, "two root moves with only the middle read between");
    // Root height 20 plus the middle's 2; the leaf's own offset is level. A result of 12 would be
    // the pose after the first move.
    EXPECT_NEAR(leaf->Position().y, 22.0f, 1e-4f);
}

TEST_F(TransformCache, AReplacedTransformStillCarriesItsChildren) {
    Transform* leaf = c->GetTransform();
    ExpectFollows(leaf, "the start");
    // The leaf pointer stays valid, but its parent link must now lead to the new transform. The
    // middle's transform is fetched again below for the same reason: a pointer taken before the
    // swap would name the old one.
    b->ReplaceTransform(std::make_unique<Transform>());
    ExpectFollows(leaf, "the middle's transform replaced");
    b->GetTransform()->SetLocalPosition({0, -4, 0});
    ExpectFollows(leaf, "the replaced transform moves");
    EXPECT_NEAR(leaf->Position().y, -4.0f, 1e-4f);
}

TEST_F(TransformCache, ThePoseStampMovesForTheSubtreeOfAChangeOnly) {
    Transform* root = a->GetTransform();
    Transform* leaf = c->GetTransform();
    Transform* apart = other->GetTransform();
    // Read first, so the stamp is taken from a fresh pose and the reads that follow have no reason
    // to move it.
    leaf->Position();
    const auto leafBefore = leaf->PoseStamp(), apartBefore = apart->PoseStamp();
    root->Position();
    EXPECT_EQ(leaf->PoseStamp(), leafBefore) << "reading moves nothing";

    root->SetLocalPosition({7, 0, 0});
    EXPECT_NE(leaf->PoseStamp(), leafBefore) << "a root move may move the leaf";
    EXPECT_EQ(apart->PoseStamp(), apartBefore) << "an unrelated object did not move";

    // Makes the leaf fresh again after the root move, so the stamp change below can come only from
    // the new parent.
    leaf->Position();
    const auto afterRead = leaf->PoseStamp();
    // The world pose is kept, yet the stamp must still move: it tells that a transform may have
    // moved, not that it did.
    c->SetParent(other, true);
    EXPECT_NE(leaf->PoseStamp(), afterRead) << "a new parent may move the leaf";
    EXPECT_EQ(apart->PoseStamp(), apartBefore) << "the new parent itself did not move";
}

TEST_F(TransformCache, ARotationReadAloneLeavesAPoseThatLaterChangesAndReadsStillFollow) {
    Transform* leaf = c->GetTransform();
    Transform* middle = b->GetTransform();
    ExpectFollows(leaf, "the start");
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the root turns",
         [&] {
             a->GetTransform()->SetLocalEulerAngles({0, 30, 0});
         }},
        {"the middle moves",
         [&] {
             middle->SetLocalPosition({1, 2, 3});
         }},
        {"the middle scales",
         [&] {
             middle->SetLocalScale({2, 2, 2});
         }},
        {"the leaf turns by a world rotation", [&] { leaf->SetRotation(Quaternion::Euler(0, 0, 45)); }},
        {"the leaf is put under another parent", [&] { c->SetParent(other, true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Only rotations and scales are read, from the leaf up, then the root moves: the change must reach
        // every transform whose rotation was just made fresh, and the positions composed later must see it.
        SCOPED_TRACE(what);
        EXPECT_NEAR(std::abs(Quaternion::Dot(leaf->Rotation(), ComposedRotation(leaf))), 1.0f, 1e-5f);
        // The result is dropped on purpose; the read matters for what it does to the cached state.
        // No position is read here, so rotations can be fresh while positions are still stale.
        leaf->LossyScale();
        middle->Rotation();
        // Root() is looked up each time because the last change puts the leaf under Other; moving
        // A would then no longer reach it.
        leaf->Root()->SetLocalPosition(leaf->Root()->LocalPosition() + Vector3{0, 1, 0});
        leaf->Root()->Rotate(Vector3::Right(), 20);
        ExpectFollows(leaf, what + ", then the root moved and turned after rotation reads");
        // The middle's rotation was made fresh as well, so it is checked on its own. After the
        // last change it hangs under A while Other moves, and must keep its pose.
        ExpectFollows(middle, what + ": the middle");
    }
}
