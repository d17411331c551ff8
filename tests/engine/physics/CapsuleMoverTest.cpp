// The capsule mover: steps, walls, slopes, ground, hit calls, teleports and its place among colliders.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsEvents.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;

namespace {

// Drives a capsule mover through small scenes and checks the flags, position, velocity and hit
// calls that its moves produce. The fixture builds a ground with its top at y = 0 and a player
// whose transform sits at the capsule's feet; Walk then issues one move per frame of walking,
// without running world frames. HitRecorder sits on the player and stores each hit call, along
// with whether the mover counted as grounded at that moment. Most tests first settle the body with
// a few moves of zero speed, so that later results start from rest.
class HitRecorder : public Component, public IMoverHitReceiver {
public:
    std::vector<std::string> names;
    std::vector<MoverHit> hits;
    bool groundedDuringCall = false;
    void OnMoverHit(const MoverHit& hit) override {
        names.push_back(hit.object->Name());
        hits.push_back(hit);
        groundedDuringCall = hit.mover->IsGrounded();
    }
};

class CapsuleMoverTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
        SceneObject* player = Object("Player", {0, 0.06f, 0});  // feet just above the ground
        mover = player->AddComponent<CapsuleMover>();
        mover->SetRadius(0.4f);
        mover->SetHeight(1.8f);
        // Half the height of 1.8, which puts the capsule's lowest point at the object's origin.
        // Feet() and every height expected below rely on this.
        mover->SetCenter({0, 0.9f, 0});
        mover->SetSkinWidth(0.05f);
        mover->SetStepOffset(0.4f);
        mover->SetSlopeLimit(45);
    }
    // Moves for `frames` frames at `speed` m/s along `direction` with a constant fall, as a game would.
    CollisionFlags Walk(Vector3 direction, float speed, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        // The flags of the last move are the ones returned; earlier ones are overwritten. With
        // speed 0 only the fall of 2/60, about 0.033 per move, remains, which is how the tests
        // settle the body.
        for (int i = 0; i < frames; ++i) {
            flags = mover->Move(direction.Normalized() * (speed / 60.0f) + Vector3{0, -2.0f / 60.0f, 0});
        }
        return flags;
    }
    Vector3 Feet() const { return mover->GetTransform()->Position(); }

    CapsuleMover* mover = nullptr;
    BoxCollider* ground = nullptr;
};

TEST_F(CapsuleMoverTest, GroundedMovesReportBelowAndRestASkinAboveTheGround) {
    CollisionFlags flags = Walk({1, 0, 0}, 0, 3);
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(mover->IsGrounded());
    // The feet start at 0.06, and one full fall step would take them to about 0.027. They stop at
    // the skin width of 0.05 instead.
    EXPECT_NEAR(Feet().y, 0.05f, 0.01f);
    flags = Walk({1, 0, 0}, 3, 60);
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_NEAR(Feet().x, 3.0f, 0.01f);
    EXPECT_NEAR(Feet().y, 0.05f, 0.01f);
    // In the air nothing is touched.
    mover->GetTransform()->SetPosition({0, 5, 0});
    // The position written just before is the start of this move, and with nothing in reach the
    // whole 0.1 is travelled: 5 - 0.1 = 4.9.
    EXPECT_EQ(mover->Move({0, -0.1f, 0}), CollisionFlags::None);
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_NEAR(Feet().y, 4.9f, 1e-4f);
}

TEST_F(CapsuleMoverTest, ClimbsAStepBelowTheStepOffsetButNotAbove) {
    Box("LowStep", {3, 0.15f, 0}, {3, 0.3f, 4});   // 0.3 m, from x = 1.5
    Box("HighStep", {2, 0.25f, 6}, {1, 0.5f, 4});  // 0.5 m
    Walk({1, 0, 0}, 0, 3);
    // 90 moves at 2 m/s cover 3 m, well past the step's face at x = 1.5. The feet end near 0.3 +
    // 0.05 = 0.35.
    Walk({1, 0, 0}, 2, 90);
    EXPECT_GT(Feet().x, 2.5f);
    EXPECT_NEAR(Feet().y, 0.35f, 0.03f);  // on top, up to a skin width above

    // The second lane at z = 6 is clear of the low step, which reaches only to z = 2.
    mover->GetTransform()->SetPosition({0, 0.06f, 6});
    Walk({1, 0, 0}, 0, 3);
    CollisionFlags flags = Walk({1, 0, 0}, 2, 90);
    // The face is at x = 1.5, and the radius of 0.4 stops the feet at 1.1 at the latest.
    EXPECT_LT(Feet().x, 2.0f - 0.5f - 0.4f + 0.01f);  // stopped at the face
    EXPECT_NEAR(Feet().y, 0.05f, 0.02f);
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
}

TEST_F(CapsuleMoverTest, SlidesAlongAWallReportingSides) {
    Box("Wall", {0, 1, 1}, {20, 2, 0.2f});  // face at z = 0.9
    Walk({0, 0, 1}, 0, 3);
    // Diagonally into the wall: the part along it remains.
    CollisionFlags flags = CollisionFlags::None;
    // These moves have no downward part, so the ground is not reported: the flags are Sides alone
    // and the mover is not grounded. The share along the wall is 2 m x 0.707, about 1.41.
    for (int i = 0; i < 60; ++i) flags = mover->Move(Vector3{1, 0, 1}.Normalized() * (2.0f / 60.0f));
    EXPECT_EQ(flags, CollisionFlags::Sides);
    EXPECT_LE(Feet().z, 0.9f - 0.4f);  // within a skin width of the face
    EXPECT_GE(Feet().z, 0.9f - 0.4f - 0.05f);
    EXPECT_GT(Feet().x, 1.3f);
    EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(CapsuleMoverTest, StopsOnASlopeAboveTheLimitAndWalksUpOneBelow) {
    // Ramps as mesh wedges rising along +x from x = 2: 60 degrees on z = 0, 30 degrees on z = 8.
    auto ramp = [&](const std::string& name, float z, float degrees) {
        // Height gained over the ramp's run of 6: about 10.4 at 60 degrees and 3.5 at 30.
        float rise = std::tan(degrees * Mathf::Deg2Rad) * 6;
        SceneObject* o = Object(name, {2, 0, z});
        auto* mesh = o->AddComponent<MeshCollider>();
        // The index order makes Cross(b - a, c - a) point up and towards -x, so the ramp faces the
        // approaching capsule.
        mesh->SetMesh({{0, 0, -2}, {6, rise, -2}, {6, rise, 2}, {0, 0, 2}}, {0, 3, 2, 0, 2, 1});
        return mesh;
    };
    ramp("Steep", 0, 60);
    ramp("Gentle", 8, 30);
    Walk({1, 0, 0}, 0, 3);
    Walk({1, 0, 0}, 3, 120);
    // Unhindered, 120 moves at 3 m/s would cover 6 m. The bounds leave room for only a little
    // creep past the ramp's foot at x = 2.
    EXPECT_LT(Feet().x, 2.3f);
    EXPECT_LT(Feet().y, 0.45f);

    mover->GetTransform()->SetPosition({0, 0.06f, 8});
    Walk({1, 0, 0}, 0, 3);
    Walk({1, 0, 0}, 2, 150);
    EXPECT_GT(Feet().x, 4.0f);
    // The round bottom touches the slope beside its lowest point, so the feet hang above the
    // surface: (0.4 + 0.05) / cos 30 - 0.4 is about 0.12, within the tolerance.
    EXPECT_NEAR(Feet().y, std::tan(30 * Mathf::Deg2Rad) * (Feet().x - 2), 0.15f);
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CapsuleMoverTest, HitCallsComeOncePerColliderBeforeMoveReturns) {
    Box("Wall", {1, 1, 0}, {0.2f, 2, 20});  // face at x = 0.9
    auto* recorder = mover->Owner()->AddComponent<HitRecorder>();
    Walk({1, 0, 0}, 0, 2);
    // The settling moves have already recorded ground hits, which would spoil the exact list
    // expected below.
    recorder->names.clear();
    recorder->hits.clear();
    CollisionFlags flags = mover->Move({1, -0.05f, 0});
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"Wall", "Ground"}));
    ASSERT_EQ(recorder->hits.size(), 2u);
    EXPECT_NEAR(recorder->hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(recorder->hits[0].point.x, 0.9f, 1e-3f);
    // The length is that of the displacement asked for, although the wall cuts the move short
    // after less than half of it.
    EXPECT_NEAR(recorder->hits[0].moveLength, Vector3(1, -0.05f, 0).Magnitude(), 1e-5f);
    EXPECT_EQ(recorder->hits[0].mover, mover);
    EXPECT_TRUE(recorder->groundedDuringCall);
}

TEST_F(CapsuleMoverTest, HitCallsReachReceiversAddedAndStopForRemovedOnes) {
    auto* first = mover->Owner()->AddComponent<HitRecorder>();
    Walk({1, 0, 0}, 0, 3);
    auto* second = mover->Owner()->AddComponent<HitRecorder>();
    Walk({1, 0, 0}, 0, 2);
    // Each settling move touches the ground once, so the count of names equals the number of
    // moves: 3 + 2 for the first receiver, 2 for the second.
    EXPECT_EQ(first->names.size(), 5u);
    EXPECT_EQ(second->names.size(), 2u) << "a receiver added later is called from its first move on";
    world->Destroy(first);
    Walk({1, 0, 0}, 0, 1);
    EXPECT_EQ(second->names.size(), 3u);
    Frames(1);  // the destroyed receiver is gone; a new one may take its place
    auto* third = mover->Owner()->AddComponent<HitRecorder>();
    Walk({1, 0, 0}, 0, 1);
    EXPECT_EQ(second->names.size(), 4u);
    EXPECT_EQ(third->names.size(), 1u);
}

TEST_F(CapsuleMoverTest, VelocityIsTheMoveMadeOverTheFrameTime) {
    EXPECT_EQ(Time::Delta(), 0.0f);  // before the first frame
    mover->Move({0, -0.01f, 0});
    // With a frame time of 0 there is nothing to divide by, and the velocity reads zero even
    // though the body moved.
    EXPECT_EQ(mover->Velocity(), Vector3::Zero());
    Frames(1);
    Walk({1, 0, 0}, 0, 3);
    Box("Wall", {0.9f, 1, 0}, {0.2f, 2, 20});  // 0.4 m of room ahead
    mover->Move({0.1f, 0, 0});
    EXPECT_NEAR(mover->Velocity().x, 0.1f / Time::Delta(), 1e-3f);
    mover->Move({1, 0, 0});  // blocked after about 0.3 m
    // The wall's face is at x = 0.8. Taking off the radius, the skin width and the 0.1 already
    // walked leaves 0.25 m for this move, and the velocity reflects that rather than the 1 m asked
    // for.
    EXPECT_NEAR(mover->Velocity().x, (0.8f - 0.4f - 0.05f - 0.1f) / Time::Delta(), 0.05f);
}

TEST_F(CapsuleMoverTest, WritingTheTransformTeleportsAndItsCapsuleIsACollider) {
    mover->GetTransform()->SetPosition({10, 0.05f, 0});
    mover->Move({0, -0.01f, 0});
    EXPECT_NEAR(Feet().x, 10.0f, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, mover);
    EXPECT_NEAR(hit.distance, 5 - 0.4f, 1e-3f);
    // The sphere reaches back to z = 0.35 and the capsule's side is at 0.4, so they overlap by
    // 0.05. The ground is too far below to count.
    EXPECT_EQ(Physics::OverlapSphere({10, 1, 0.6f}, 0.25f).size(), 1u);

    // Disabled: no collider, and Move does nothing.
    mover->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({10, 1, -5}, {0, 0, 1}, 10.0f));
    EXPECT_EQ(mover->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(Feet().x, 10.0f, 1e-5f);
}

TEST_F(CapsuleMoverTest, IgnoresItsOwnCollidersAndTriggers) {
    // The hitbox hangs on the player itself and encloses much of the capsule, while the zone
    // covers x = 1 to 2 on its way. If either blocked, the walk would fall short of 3 m.
    Box("Hitbox", {0, 1, 0}, {0.8f, 1.8f, 0.8f}, 0, mover->Owner());
    Box("Zone", {1.5f, 1, 0}, {1, 2, 4})->SetIsTrigger(true);
    Walk({1, 0, 0}, 0, 3);
    Walk({1, 0, 0}, 3, 60);
    EXPECT_NEAR(Feet().x, 3.0f, 0.02f);
}

TEST_F(CapsuleMoverTest, HeightChangesKeepTheCentreAndRigidBodiesLandOnIt) {
    Walk({1, 0, 0}, 0, 3);
    // The centre stays at 0.05 + 0.9 = 0.95, so the shorter capsule spans 0.45 to 1.45. That puts
    // the ray at 1.6 above it and the one at 1.3 through it.
    mover->SetHeight(1.0f);
    EXPECT_NEAR(mover->Height(), 1.0f, 1e-6f);
    Physics().SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 1.6f, -5}, {0, 0, 1}, 10.0f));  // above the shorter capsule
    EXPECT_TRUE(Physics::Raycast({0, 1.3f, -5}, {0, 0, 1}, 10.0f));
    mover->SetHeight(1.8f);

    Rigidbody* crate = Body(Box("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f}));
    Simulate(1.5f);
    // Feet at 0.05, the full height of 1.8 and half the crate's 0.5 give 2.1.
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.05f + 1.8f + 0.25f, 0.05f);
}

TEST_F(CapsuleMoverTest, PushesOutOfAnOverlapBeforeMoving) {
    Box("Crate", {0.5f, 0.5f, 0}, {0.5f, 1, 1});  // overlaps the capsule by 0.15 m
    Walk({1, 0, 0}, 0, 2);
    // The crate's near face is at x = 0.25, so clearing it with a radius of 0.4 means feet left of
    // -0.15. The next line limits the push to 0.1 beyond that.
    EXPECT_LT(Feet().x, 0.5f - 0.25f - 0.4f);
    EXPECT_GT(Feet().x, 0.5f - 0.25f - 0.4f - 0.1f);
}

// A body at rest repeats the same move from the same place every frame, and the mover answers a repeat from
// what it kept while nothing its queries could see changed. Each case settles the body, repeats the still
// move, changes one thing and expects the next move to see it.
TEST_F(CapsuleMoverTest, ARepeatedStillMoveSeesEveryChangeAroundTheBody) {
    constexpr Vector3 kPress{0, -0.05f, 0};
    enum class Expect { Falls, PushedBack, Moves, Still };
    struct Case {
        const char* name;
        std::function<void(BoxCollider& ground)> change;
        Expect expect;
        Vector3 displacement = kPress;
    };
    // Lambdas that capture this read mover and world when they run, after the loop has rebuilt the
    // scene, so they act on the current case's objects.
    const std::vector<Case> cases = {
        {"nothing changed", [](BoxCollider&) {}, Expect::Still},
        {"the ground destroyed", [this](BoxCollider& g) { world->Destroy(g.Owner()); }, Expect::Falls},
        {"the ground disabled", [](BoxCollider& g) { g.SetEnabled(false); }, Expect::Falls},
        {"the ground lowered",
         [this](BoxCollider& g) {
             // Lowers the ground's top from 0 to -1, far out of reach of a 0.05 press.
             g.GetTransform()->SetPosition({0, -1.5f, 0});
             Frames(1);
         },
         Expect::Falls},
        {"the ground's layer no longer meets the body's",
         [this](BoxCollider& g) {
             g.Owner()->SetLayer(5);
             Physics().SetLayersCollide(5, 0, false);
             Frames(1);
         },
         Expect::Falls},
        {"the ground turned into a trigger", [](BoxCollider& g) { g.SetIsTrigger(true); }, Expect::Falls},
        {"a crate dropped into the body",
         [this](BoxCollider&) {
             Box("Crate", {0.5f, 0.5f, 0}, {0.5f, 1, 1});
             Frames(1);
         },
         Expect::PushedBack},
        // The ground ends at x = 30.
        {"the body moved by its transform",
         [this](BoxCollider&) {
             mover->GetTransform()->SetPosition({40, 0.05f, 0});
         },
         Expect::Falls},
        {"the capsule widened into a wall", [this](BoxCollider&) { mover->SetRadius(0.6f); },
         Expect::PushedBack},
        {"the body starts moving", [](BoxCollider&) {}, Expect::Moves, {0.1f, -0.05f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand so that no case inherits the previous one's changes. The
        // order keeps the calls paired: the first TearDown matches the framework's SetUp, and the
        // last SetUp is matched by its final TearDown.
        TearDown();
        SetUp();
        // A wall 0.15 m from the capsule's side, out of its reach while it keeps its radius.
        Box("Wall", {-0.65f, 1, 0}, {0.2f, 2, 4});
        auto* recorder = mover->Owner()->AddComponent<HitRecorder>();
        Frames(1);
        // Lets the body reach its resting place first, since the exact comparison with rest below
        // holds only once a press no longer shifts it.
        for (int i = 0; i < 10; ++i) mover->Move(kPress);
        const Vector3 rest = Feet();
        recorder->names.clear();
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(mover->Move(kPress), CollisionFlags::Below);
            ASSERT_EQ(Feet(), rest) << "the body is at rest, so its move repeats";
        }
        EXPECT_EQ(recorder->names, std::vector<std::string>(5, "Ground"))
            << "every repeat calls the receivers";

        c.change(*ground);
        // Taken after the change, because a change may itself place the body elsewhere, as the
        // transform case does with x = 40.
        const Vector3 before = Feet();
        const CollisionFlags flags = mover->Move(c.displacement);
        switch (c.expect) {
            case Expect::Still:
                EXPECT_EQ(flags, CollisionFlags::Below);
                EXPECT_EQ(Feet(), rest);
                break;
            case Expect::Falls:
                EXPECT_EQ(flags, CollisionFlags::None);
                // With no ground in reach the whole press of 0.05 is travelled; an answer kept
                // from the resting moves would leave the height unchanged.
                EXPECT_NEAR(Feet().y, before.y - 0.05f, 1e-5f);
                break;
            case Expect::PushedBack:
                EXPECT_GT(std::fabs(Feet().x - before.x), 0.04f);
                break;
            case Expect::Moves:
                EXPECT_NEAR(Feet().x, before.x + 0.1f, 1e-4f);
                EXPECT_EQ(flags, CollisionFlags::Below);
                break;
        }
    }
}

}  // namespace

ENGINE_COMPONENT(HitRecorder)
