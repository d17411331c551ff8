// Ray casts: the rules every query shares (masks, triggers, origins inside, empty rays, disabled and
// inactive colliders) on each shape, first hit and all hits.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;

namespace {

// A shared scene with its shapes spread along different axes, so a ray from the origin meets a
// known row of objects. Tests that build more objects put them at x 10 or beyond, clear of these;
// moving or resizing a shared object changes the distances several tests expect.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Front", {0, 0, 5});                      // faces at z 4.5 and 5.5
        Box("Behind", {0, 0, 8});                     // seen from inside Front
        Box("Masked", {5, 0, 0}, Vector3::One(), 8);  // layer 8
        Box("Ignored", {0, 5, 0}, Vector3::One(), Layers::IgnoreRaycast);
        // Stands between the origin and BehindTrigger, so a ray along -z reaches the solid box
        // only by passing through the trigger.
        Box("TriggerZone", {0, 0, -3})->SetIsTrigger(true);
        Box("BehindTrigger", {0, 0, -6});
        Sphere("Ball", {-5, 0, 0}, 1.0f);
        FloorMesh("Floor", {0, -5, 0});
        auto* capsule = Object("Pillar", {0, 0, 20})->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        // The height includes both caps: the pillar spans y -2 to 2, which is why a ray down from
        // y 10 travels 8.
        capsule->SetHeight(4.0f);
    }
};

// One row of the table below. When expected is null, the distance and normal are not read, so such
// rows leave them at zero.
struct RayCase {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;  // object hit, or nullptr for no hit
    float distance;
    Vector3 normal;
};

// Casts each row's ray and compares the whole hit record. No frame runs first, so colliders must
// be open to queries as soon as they are created.
TEST_F(RaycastTest, EachRayHitsWhatTheRulesSay) {
    const LayerMask all = LayerMask::Everything();
    // Differs from the full mask by leaving out the ignore-raycast layer; two rows send the same
    // ray up with each mask to show it.
    const LayerMask byDefault = LayerMask::DefaultQuery();
    const float inf = Mathf::Infinity;
    // The numbers follow from the scene: Front's near face is at 4.5, so a range of 4.4 misses,
    // while 4.501 leaves a little room for rounding. The floor ray at (1, 0, 1) lands on the
    // diagonal both triangles share, so that seam must not be a gap. The back face row starts 3 m
    // below the floor with a range of 5, so only the facing can make it miss.
    const RayCase cases[] = {
        {"box ahead", {0, 0, 0}, {0, 0, 1}, inf, byDefault, "Front", 4.5f, {0, 0, -1}},
        {"direction is normalised", {0, 0, 0}, {0, 0, 7}, inf, byDefault, "Front", 4.5f, {0, 0, -1}},
        {"nothing that way", {0, 0, 0}, {1, 1, 0}, inf, byDefault, nullptr, 0, {}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, byDefault, nullptr, 0, {}},
        {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.501f, byDefault, "Front", 4.5f, {0, 0, -1}},
        {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, byDefault, nullptr, 0, {}},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -1, byDefault, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, byDefault, nullptr, 0, {}},
        {"layer in mask", {0, 0, 0}, {1, 0, 0}, inf, all, "Masked", 4.5f, {-1, 0, 0}},
        {"layer out of mask", {0, 0, 0}, {1, 0, 0}, inf, all.Without(8), nullptr, 0, {}},
        {"nothing mask", {0, 0, 0}, {0, 0, 1}, inf, LayerMask::Nothing(), nullptr, 0, {}},
        {"ignore-raycast layer by default", {0, 0, 0}, {0, 1, 0}, inf, byDefault, nullptr, 0, {}},
        {"ignore-raycast layer asked for", {0, 0, 0}, {0, 1, 0}, inf, all, "Ignored", 4.5f, {0, -1, 0}},
        {"through a trigger", {0, 0, 0}, {0, 0, -1}, inf, all, "BehindTrigger", 5.5f, {0, 0, 1}},
        {"origin inside a box", {0, 0, 5}, {0, 0, 1}, inf, all, "Behind", 2.5f, {0, 0, -1}},
        {"origin inside, nothing else", {0, 0, 5}, {1, 0, 0}, 3, all, nullptr, 0, {}},
        {"sphere", {0, 0, 0}, {-1, 0, 0}, inf, all, "Ball", 4.0f, {1, 0, 0}},
        {"origin inside a sphere", {-5, 0, 0}, {0, 0, 1}, 3, all, nullptr, 0, {}},
        {"mesh front face", {1, 0, 1}, {0, -1, 0}, inf, all, "Floor", 5.0f, {0, 1, 0}},
        {"mesh back face", {1, -8, 1}, {0, 1, 0}, 5, all, nullptr, 0, {}},
        {"capsule side", {0, 0, 15}, {0, 0, 1}, inf, all, "Pillar", 4.5f, {0, 0, -1}},
        {"capsule cap", {0, 10, 20}, {0, -1, 0}, inf, all, "Pillar", 8.0f, {0, 1, 0}},
        {"origin inside a capsule", {0, 1.4f, 20}, {0, 0, 1}, 3, all, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        // Has to stop the test on a mismatch, because the lines after it read the hit, which means
        // something only when the ray found a collider.
        ASSERT_EQ(found, c.expected != nullptr);
        // The overload without a hit record must give the same answer.
        EXPECT_EQ(found, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask));
        if (!found) continue;
        EXPECT_EQ(hit.object->Name(), c.expected);
        EXPECT_EQ(hit.collider->Owner(), hit.object);
        EXPECT_EQ(hit.transform, hit.object->GetTransform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
        // Distance is in metres along the unit direction. For the row with direction (0, 0, 7),
        // skipping the normalisation would expect the point at z 31.5 instead of 4.5.
        Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR((hit.point - expectedPoint).Magnitude(), 0, 1e-4f);
    }
}

// Takes Front out of the queries in three ways and uses Behind, next on the same ray, to show that
// it is gone. Apart from the last check no frame runs, so each change must count at once.
TEST_F(RaycastTest, DisabledInactiveAndMarkedCollidersAreNeverHit) {
    SceneObject* front = world->FindObject("Front");
    auto* box = front->GetComponent<BoxCollider>();
    const Vector3 origin{0, 0, 0}, ahead{0, 0, 1};
    RaycastHit hit;

    box->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.object->Name(), "Behind");
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.object->Name(), "Front");

    front->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.object->Name(), "Behind");
    front->SetActive(true);

    Destroy(front);  // marked now, removed at the end of the frame
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.object->Name(), "Behind");
    // Now the object is really removed; the second cast checks that the query copes with its
    // absence as it did with the mark.
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(origin, ahead, hit));
    EXPECT_EQ(hit.object->Name(), "Behind");
}

TEST_F(RaycastTest, CollidersFollowScaleAndAZeroScaleTouchesNothing) {
    SceneObject* front = world->FindObject("Front");
    front->GetTransform()->SetLocalScale({3, 3, 3});
    // Brings the new scale into the physics world without running a step. Front is then 3 m deep,
    // so its near face moves from 4.5 to 5 - 1.5 = 3.5.
    Physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

    // One flat axis is enough to take the box out of queries, although the ray runs along an axis
    // that still has its size.
    front->GetTransform()->SetLocalScale({1, 0, 1});
    Frames(2);  // the first 1/60 s frame does not fill a 0.02 s step
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->Name(), "Behind");
}

TEST_F(RaycastTest, StaticCollidersFollowTheirTransformAtTheNextStep) {
    SceneObject* ball = world->FindObject("Ball");
    // Moves the ball only along z, so each ray below passes through one of its two places, the old
    // and the new.
    ball->GetTransform()->SetPosition({-5, 0, 30});
    Frames(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 20.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 30}, {-1, 0, 0}, 20.0f));
}

TEST_F(RaycastTest, ALayerChangeIsReadWhenTheObjectMoves) {
    SceneObject* front = world->FindObject("Front");
    front->SetLayer(9);
    // The new layer counts for the next cast, with no frame and no move in between. The 5 m range
    // matters: Behind is still on layer 0 with its face at 7.5, and a longer ray would hit it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, LayerMask::Of(0)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, LayerMask::Of(9)));
}

TEST_F(RaycastTest, HitsReportTheRigidBodyOfTheNearestAncestor) {
    SceneObject* carrier = Object("Carrier", {10, 0, 0});
    auto* rb = carrier->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // Carries no body itself, so the hit names Part as the object but the carrier's body as the
    // rigidbody.
    Box("Part", {10, 0, 3}, Vector3::One(), 0, carrier);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->Name(), "Part");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), rb);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(RaycastTest, AllHitsComeInColliderIdOrderNotByDistance) {
    // Created far, near, middle: ids ascend in that order.
    Box("Far", {30, 0, 9});
    Box("Near", {30, 0, 3});
    Box("Middle", {30, 0, 6});
    // Hits come back in the order of creation here, so a caller that wants the nearest first must
    // sort them or use Raycast.
    std::vector<RaycastHit> hits = Physics::RaycastAll({30, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "Far");
    EXPECT_EQ(hits[1].object->Name(), "Near");
    EXPECT_EQ(hits[2].object->Name(), "Middle");
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    EXPECT_LT(hits[0].collider->ColliderId(), hits[1].collider->ColliderId());

    // A segment stops short; a start inside drops that box; an empty ray gives nothing.
    EXPECT_EQ(Physics::RaycastAll({30, 0, 0}, {0, 0, 1}, 6.0f).size(), 2u);
    // Starts at the centre of Near, so only the other two are reported, still by id.
    std::vector<RaycastHit> fromInside = Physics::RaycastAll({30, 0, 3}, {0, 0, 1});
    ASSERT_EQ(fromInside.size(), 2u);
    EXPECT_EQ(fromInside[0].object->Name(), "Far");
    EXPECT_EQ(fromInside[1].object->Name(), "Middle");
    EXPECT_TRUE(Physics::RaycastAll({30, 0, 0}, {0, 0, 0}).empty());
    EXPECT_TRUE(Physics::RaycastAll({30, 0, 0}, {0, 0, 1}, 0).empty());
}

// A distance limit may drop hits but must not alter those that stay. The unbounded cast is the
// reference, filtered by hand for each limit and compared field by field.
TEST_F(RaycastTest, HitsNearerThanADistanceAreThoseOfTheUnboundedRayToTheLastBit) {
    // Along a ray sloping down from (90, 0, 0): a floor mesh, a body's part, then boxes created far to
    // near, so ids do not follow distance.
    FloorMesh("Floor", {90, -2, 18});  // entered near z 20
    SceneObject* carrier = Object("Carrier", {90, 0, 0});
    carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("Part", {90, -1.4f, 14}, Vector3::One(), 0, carrier);
    Box("Far", {90, -0.9f, 9});
    Box("Middle", {90, -0.6f, 6});
    Box("Near", {90, -0.3f, 3});
    const Vector3 origin{90, 0, 0};
    const Vector3 direction{0, -0.1f, 1};
    const std::vector<RaycastHit> all = Physics::RaycastAll(origin, direction);
    // The entry distances are about 2.51 for Near, 5.53 for Middle, 8.54 for Far, 13.57 for Part
    // and 20.1 for the floor, each the entry z times the direction's length of about 1.005.
    ASSERT_EQ(all.size(), 5u);
    // These limits let through 0, 1, 2, 4, 5, 5 and 5 hits, so the cuts fall before, between and
    // beyond the colliders.
    for (const float within : {0.5f, 2.6f, 6.0f, 15.0f, 25.0f, 1.0e6f, Mathf::Infinity}) {
        SCOPED_TRACE("within " + std::to_string(within));
        std::vector<RaycastHit> expected;
        for (const RaycastHit& hit : all) {
            // The limit is exclusive: a hit exactly at it is left out.
            if (hit.distance < within) expected.push_back(hit);
        }
        const std::vector<RaycastHit> near = Physics::RaycastAllNearerThan(origin, direction, within);
        ASSERT_EQ(near.size(), expected.size());
        for (std::size_t i = 0; i < near.size(); ++i) {
            EXPECT_EQ(near[i].collider, expected[i].collider) << "ascending collider id";
            // Exact equality is meant here and below. A tolerance would hide a query that computes
            // its hits from a shortened ray and rounds differently.
            EXPECT_EQ(near[i].distance, expected[i].distance) << near[i].object->Name();
            EXPECT_EQ(near[i].point, expected[i].point);
            EXPECT_EQ(near[i].normal, expected[i].normal);
            EXPECT_EQ(near[i].rigidbody, expected[i].rigidbody);
        }
    }
    EXPECT_EQ(Physics::RaycastAllNearerThan(origin, direction, 6.0f).size(), 2u) << "Near and Middle";
    EXPECT_TRUE(Physics::RaycastAllNearerThan(origin, direction, 0.0f).empty());
    EXPECT_TRUE(Physics::RaycastAllNearerThan(origin, {0, 0, 0}, 10.0f).empty());
    EXPECT_TRUE(Physics::RaycastAllNearerThan(origin, direction, 25.0f, LayerMask::Nothing()).empty());
}

TEST_F(RaycastTest, RotatedAndScaledMeshesKeepTheirFrontSides) {
    SceneObject* ramp = Object("Ramp", {50, 0, 0});
    ramp->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 180));  // upside down: front faces down
    // Stretches the mesh to 2 m each way from its centre, so the rays at 1.5 m hit only if the
    // scale is applied; the unscaled edge is at 1 m.
    ramp->GetTransform()->SetLocalScale({2, 1, 2});
    auto* mesh = ramp->AddComponent<MeshCollider>();
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 3, 2, 0, 2, 1});
    RaycastHit hit;
    // From above, the ray now meets the back of the turned mesh and passes through.
    EXPECT_FALSE(Physics::Raycast({51.5f, 5, 1.5f}, {0, -1, 0}, hit, 10));
    ASSERT_TRUE(Physics::Raycast({51.5f, -5, 1.5f}, {0, 1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({52.5f, -5, 0}, {0, 1, 0}, hit, 10));  // beyond the scaled edge
}

TEST_F(RaycastTest, InvalidMeshIndicesLogAndTouchNothing) {
    SceneObject* o = Object("Broken", {70, 0, 0});
    auto* mesh = o->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so 7 is out of range and the mesh must not be used at
    // all.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 7});
    EXPECT_FALSE(Physics::Raycast({70, 5, 0}, {0, -1, 0}, 10.0f));
    // Exactly one message is expected, and it names the object so the bad mesh can be found.
    EXPECT_EQ(log->Count(LogLevel::Error, "Mesh collider on 'Broken'"), 1);
}

TEST_F(RaycastTest, SphereCastsFindWhatARayWouldMiss) {
    RaycastHit hit;
    // Passes 0.8 m beside Front: a ray misses, a 1 m sphere touches its edge.
    EXPECT_FALSE(Physics::Raycast({1.3f, 0, 0}, {0, 0, 1}, hit, 6));
    // The distance is how far the sphere's centre travels. The box edge is 0.8 m to the side, so a
    // 1 m sphere touches it sqrt(1 - 0.64) = 0.6 m before the face at 4.5, after about 3.9 m.
    ASSERT_TRUE(Physics::SphereCast({1.3f, 0, 0}, 1.0f, {0, 0, 1}, hit, 6));
    EXPECT_EQ(hit.object->Name(), "Front");
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.5f);
    EXPECT_FALSE(Physics::SphereCast({1.3f, 0, 0}, 1.0f, {0, 0, 1}, hit, 6, LayerMask::Nothing()));
    // The sphere's front gets to z -4.5, short of BehindTrigger's face at -5.5, so the trigger is
    // the only collider in reach.
    EXPECT_FALSE(Physics::SphereCast({0, 0, -1}, 0.5f, {0, 0, -1}, hit, 3));  // the trigger is ignored
}

TEST_F(RaycastTest, ClosestPointLiesOnTheShapeOrIsThePointInside) {
    SceneObject* o = Object("Turned", {100, 0, 0});
    o->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    Vector3 far = box->ClosestPoint({110, 0, 0});
    // Half the box is 1 m, so after the 45 degree turn its corner lies sqrt(2), about 1.414 m,
    // from the centre.
    EXPECT_NEAR(far.x, 100 + std::sqrt(2.0f), 1e-4f);  // the corner turned toward +x
    EXPECT_NEAR(far.z, 0, 1e-4f);
    Vector3 inside{100.2f, 0.3f, 0};
    // A point inside comes back unchanged to the last bit, not moved to the surface.
    EXPECT_EQ(box->ClosestPoint(inside), inside);

    auto* ball = world->FindObject("Ball")->GetComponent<SphereCollider>();
    Vector3 onBall = ball->ClosestPoint({-5, 10, 0});
    EXPECT_NEAR(onBall.y, 1.0f, 1e-5f);
    auto* floor = world->FindObject("Floor")->GetComponent<MeshCollider>();
    Vector3 onFloor = floor->ClosestPoint({2, 3, 1});
    // The point is above the floor's inner area, so it drops straight down to y -5.
    EXPECT_NEAR((onFloor - Vector3{2, -5, 1}).Magnitude(), 0, 1e-4f);
    box->SetEnabled(false);
    // A disabled collider also returns the point it was given, so that result alone does not tell
    // a caller that the point is inside.
    EXPECT_EQ(box->ClosestPoint({110, 0, 0}), (Vector3{110, 0, 0}));
}

}  // namespace
