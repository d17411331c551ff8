// Rigid bodies: falling and landing, forces and their modes, explosions, teleports, kinematic bodies,
// contact and trigger calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsEvents.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;

namespace {

// Records every contact and trigger call it gets as "Kind:OtherName".
class PhysicsListener : public Component, public IContactReceiver, public ITriggerReceiver {
public:
    // Calls are logged in arrival order as plain strings, so an entry stays readable after the
    // object it names is destroyed.
    std::vector<std::string> calls;
    // Whole contacts are kept so that a test can check their fields after the call. The colliders
    // they point to are not owned here, so read them only while those objects live.
    std::vector<Contact> enters;
    void OnContactEnter(const Contact& c) override {
        calls.push_back("ContactEnter:" + Other(c.collider));
        enters.push_back(c);
    }
    void OnContactStay(const Contact& c) override { calls.push_back("ContactStay:" + Other(c.collider)); }
    void OnContactExit(const Contact& c) override { calls.push_back("ContactExit:" + Other(c.collider)); }
    void OnTriggerEnter(Collider* other) override { calls.push_back("TriggerEnter:" + Other(other)); }
    void OnTriggerStay(Collider* other) override { calls.push_back("TriggerStay:" + Other(other)); }
    void OnTriggerExit(Collider* other) override { calls.push_back("TriggerExit:" + Other(other)); }
    // Counts exact matches of the whole string, so "ContactEnter:Ground" counts neither the stay
    // calls nor a contact with another object. A call that never came gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }

private:
    // An exit can arrive with a null collider once the other object has been destroyed. Such calls
    // are logged under the fixed name "(gone)", which the tests that destroy something look for.
    static std::string Other(const Collider* c) { return c ? c->Owner()->Name() : "(gone)"; }
};

// Gives each test a static floor. Tests that build no floor of their own can rely on its top face
// being at y = 0.
class RigidbodyTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the box below is created in the world it
        // prepares.
        PhysicsTest::SetUp();
        // The slab is 1 thick and centred at -0.5, so its top is at y = 0 and a unit box at rest
        // on it has its centre at y = 0.5.
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }
};

TEST_F(RigidbodyTest, AFallingBodyLandsAndFiresOneContactEnter) {
    Rigidbody* rb = Body(Box("Crate", {0, 3, 0}));
    auto* listener = rb->Owner()->AddComponent<PhysicsListener>();
    // At about 9.8 m/s^2, 0.3 s gives some -2.9 m/s and under half a metre of fall. The crate's
    // underside starts at 2.5, so it is still well clear of the ground.
    Simulate(0.3f);
    EXPECT_LT(rb->Velocity().y, -1.0f);  // falling freely
    EXPECT_EQ(listener->Count("ContactEnter:Ground"), 0);
    // The 2.5 m drop takes about 0.7 s in all, which leaves roughly two seconds at rest. That time
    // lets the speed die away and the stay calls pile up.
    Simulate(2.5f);
    Vector3 p = rb->GetTransform()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(listener->Count("ContactEnter:Ground"), 1);
    EXPECT_GT(listener->Count("ContactStay:Ground"), 10);
    EXPECT_EQ(listener->Count("ContactExit:Ground"), 0);
    // A fatal check, because the next line indexes the vector and would read past its end if no
    // contact had come.
    ASSERT_EQ(listener->enters.size(), 1u);
    const Contact& hit = listener->enters[0];
    EXPECT_EQ(hit.ownCollider, rb->Owner()->GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, so the contact names no body on the other side.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_GT(hit.normal.y, 0.9f);            // from the ground toward the crate
    // The velocity is the other side's minus the crate's own. A 2.5 m drop ends near -7 m/s, so a
    // ground at rest gives about 0 - (-7) = +7, well over the limit of 3.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground rises toward it at impact speed
    EXPECT_FALSE(hit.points.empty());
}

TEST_F(RigidbodyTest, ABodyOnAPlatformThatIsDestroyedFallsToTheGroundAfterOneExit) {
    BoxCollider* platform = Box("Platform", {0, 2, 0}, {4, 1, 4});  // top at 2.5
    // The crate's underside starts at 3.0, half a metre above the platform, and it comes to rest
    // with its centre at 2.5 + 0.5 = 3.0.
    Rigidbody* rb = Body(Box("Crate", {0, 3.5f, 0}));
    auto* listener = rb->Owner()->AddComponent<PhysicsListener>();
    Simulate(1.0f);
    ASSERT_NEAR(rb->GetTransform()->Position().y, 3.0f, 0.03f);
    ASSERT_EQ(listener->Count("ContactEnter:Platform"), 1);

    // The listener is on the crate, so it outlives the platform and still receives the exit. By
    // then the platform's name can no longer be read, hence "(gone)" in the checks below.
    Destroy(platform->Owner());
    Simulate(0.3f);
    // Free fall for 0.3 s covers about 0.44 m, so the crate should be near 2.56. The limit of 2.9
    // leaves room for a step or two of delay before the support disappears.
    EXPECT_LT(rb->GetTransform()->Position().y, 2.9f) << "nothing holds it up any more";
    EXPECT_EQ(listener->Count("ContactExit:(gone)"), 1);
    Simulate(2.0f);
    EXPECT_NEAR(rb->GetTransform()->Position().y, 0.5f, 0.03f);
    EXPECT_EQ(listener->Count("ContactEnter:Ground"), 1);
    // A destroyed collider may end a contact but must not continue one, so no stay call may carry
    // a null collider.
    EXPECT_EQ(listener->Count("ContactStay:(gone)"), 0);
}

TEST_F(RigidbodyTest, DynamicBodiesWriteTheirPoseAndTransformWritesTeleport) {
    Rigidbody* rb = Body(Box("Crate", {0, 5, 0}));
    // Without gravity the set velocity is the only motion, so 1 m/s for 1 s should cover 1 m. The
    // tolerance of 0.05 is two and a half steps of 0.02 m.
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Simulate(1.0f);
    Vector3 p = rb->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    // The body and its transform must report the same pose after a step, hence a tolerance far
    // below one step of travel.
    EXPECT_NEAR(rb->Position().x, p.x, 1e-5f);

    // Writing to the transform of a dynamic body moves the body itself. Frames have to run before
    // the simulation is seen to carry on from the new place.
    rb->GetTransform()->SetPosition({10, 5, 0});
    Frames(2);
    // Two frames of 1/60 s hold one or two steps of 0.02 s, so x ends at 10.02 or 10.04. The range
    // 10.01 to 10.07 accepts both.
    EXPECT_NEAR(rb->GetTransform()->Position().x, 10.0f + 2 * 0.02f, 0.03f);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);  // teleports keep the velocity

    // Unlike the transform write above, this is checked with no frame in between: the body and the
    // transform must both show the new position at once.
    rb->SetPosition({-3, 5, 0});
    EXPECT_NEAR(rb->Position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(rb->GetTransform()->Position().x, -3.0f, 1e-5f);
}

// One row for each force mode. With input 10, mass 2 and a step of 0.02 s the expected speeds are
// 0.1 for a force, 0.2 for an acceleration, 5 for an impulse and 10 for a velocity change; only
// the first and third divide by the mass.
struct ForceCase {
    const char* what;
    ForceMode mode;
    bool atOnce;      // velocity changes before the next step
    float expectedV;  // m/s along x after one 0.02 s step, mass 2, input 10
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsTheySay) {
    const ForceCase cases[] = {
        {"force", ForceMode::Force, false, 10.0f / 2 * 0.02f},
        {"acceleration", ForceMode::Acceleration, false, 10.0f * 0.02f},
        {"impulse", ForceMode::Impulse, true, 10.0f / 2},
        {"velocity change", ForceMode::VelocityChange, true, 10.0f},
    };
    float x = 0;
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* rb = Body(Box(c.what, {x, 10, 0}), 2.0f);
        // Bodies from earlier rows stay in the world and keep moving. The impulse row drifts at 5
        // m/s, about a third of a metre during the four frames of the next row, so a spacing of 5
        // keeps the boxes apart.
        x += 5;
        rb->SetUseGravity(false);
        Frames(2);  // one step: the body is in the world
        rb->AddForce({10, 0, 0}, c.mode);
        // Read before any step runs: impulses and velocity changes must show already, while forces
        // and accelerations must still leave the body at rest.
        EXPECT_NEAR(rb->Velocity().x, c.atOnce ? c.expectedV : 0.0f, 1e-4f);
        // Drops the time left over from earlier frames. With 0.0133 s left, two more frames would
        // make 0.0467 s and run two steps instead of one.
        world->GetClock().accumulator = 0;
        Frames(2);  // exactly one more step (2/60 s > 0.02 s, < 0.04 s)
        EXPECT_NEAR(rb->Velocity().x, c.expectedV, 1e-3f);
    }
}

TEST_F(RigidbodyTest, TorqueImpulsesSpinAtOnceAndForcesOffCentreAddTorque) {
    Rigidbody* rb = Body(Box("Wheel", {0, 10, 0}), 1.0f);
    rb->SetUseGravity(false);
    // Angular drag would wear the spin down and blur the exact values expected below.
    rb->SetAngularDrag(0);
    Frames(2);
    // A velocity change ignores inertia, so a torque input of 1 adds exactly 1 rad/s about y.
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->AngularVelocity().y, 1.0f, 1e-5f);
    // The push acts 1 m to the +x side of the centre of mass, so it both moves and turns the body.
    rb->AddForceAtPosition({0, 0, 1}, rb->WorldCenterOfMass() + Vector3{1, 0, 0}, ForceMode::Impulse);
    // The linear part does not depend on where the push acts: 1 N s on 1 kg gives 1 m/s along z.
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 1e-4f);
    // Arm (1, 0, 0) x push (0, 0, 1) = (0, -1, 0) N s; a 1 kg unit box has inertia 1/6 kg m^2.
    EXPECT_NEAR(rb->AngularVelocity().y, 1.0f - 6.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionForceFallsOffWithDistanceToTheCentreOfMass) {
    struct Case {
        Vector3 at;
        float expectedSpeed;  // m/s from a 10 N s impulse on 1 kg, radius 10
    };
    // The falloff is linear: 10 * (1 - d / 10) gives 8 at distance 2, 5 at 5 and 1 at 9, and
    // nothing at 11, which is beyond the radius. Measured to the ball's surface instead of its
    // centre, the first would be 8.25.
    const Case cases[] = {{{2, 10, 0}, 8.0f}, {{0, 10, 5}, 5.0f}, {{0, 10, -9}, 1.0f}, {{11, 10, 0}, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* rb = Body(Sphere("Ball", c.at, 0.25f));
        rb->SetUseGravity(false);
        bodies.push_back(rb);
    }
    Frames(2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->AddExplosionForce(10, {0, 10, 0}, 10, 0, ForceMode::Impulse);
        EXPECT_NEAR(bodies[i]->Speed(), cases[i].expectedSpeed, 1e-3f);
        // A body that was not pushed has no direction of travel, so the direction check is left
        // out for it.
        if (cases[i].expectedSpeed > 0) {
            Vector3 away = (cases[i].at - Vector3{0, 10, 0}).Normalized();
            EXPECT_NEAR(Vector3::Dot(bodies[i]->Velocity().Normalized(), away), 1.0f, 1e-4f);
        }
    }
    // The upward modifier lowers the centre: a body level with it is pushed up and out.
    Rigidbody* lifted = Body(Sphere("Lifted", {3, 20, 0}, 0.25f));
    lifted->SetUseGravity(false);
    Frames(2);
    // The upward modifier of 4 lowers the centre to (0, 16, 0). The offset to the body is (3, 4,
    // 0) with length 5, so the push of 10 splits into 6 along x and 8 along y.
    lifted->AddExplosionForce(10, {0, 20, 0}, 0, 4, ForceMode::VelocityChange);  // no falloff
    EXPECT_NEAR(lifted->Velocity().x, 6.0f, 1e-3f);
    EXPECT_NEAR(lifted->Velocity().y, 8.0f, 1e-3f);
    // At the lowered centre the push is straight up.
    Rigidbody* above = Body(Sphere("Above", {20, 20, 0}, 0.25f));
    above->SetUseGravity(false);
    Frames(2);
    // The centre at y = 21 is lowered by 1 onto the body's own centre of mass. The offset is then
    // zero and gives no direction, so this covers the fallback to straight up at full strength.
    above->AddExplosionForce(3, {20, 21, 0}, 0, 1, ForceMode::VelocityChange);
    EXPECT_NEAR(above->Velocity().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Rigidbody* pusher = Body(Box("Pusher", {-3, 0.5f, 0}));
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}));
    Simulate(0.5f);
    // Sixty moves of 0.05 m take the pusher from -3 to 0, one per frame, which is 3 m/s. It
    // reaches the crate's near face at x = -1 and pushes it for the remaining metre.
    for (int i = 0; i < 60; ++i) {
        pusher->GetTransform()->Translate({0.05f, 0, 0}, Space::World);
        Frames(1);
    }
    EXPECT_NEAR(pusher->GetTransform()->Position().x, 0.0f, 1e-4f);  // never moved by the simulation
    // The pusher's front face ends at 0.5, so a crate touching it has its centre at 1.0. The limit
    // of 0.8 allows for some overlap between the two.
    EXPECT_GT(crate->GetTransform()->Position().x, 0.8f);
    // A kinematic body may report a velocity from being moved, so the two calls below are compared
    // with the value before them and not with zero.
    Vector3 before = pusher->Velocity();
    pusher->AddForce({100, 0, 0}, ForceMode::VelocityChange);  // ignored on a kinematic body
    pusher->SetVelocity({5, 5, 5});
    EXPECT_EQ(pusher->Velocity(), before);
}

TEST_F(RigidbodyTest, CollidersUnderOneBodyFormACompoundWithAVolumeWeightedCentre) {
    // The body sits on a parent that has no collider. The two boxes below are its children without
    // bodies of their own, so their colliders count as part of this one.
    SceneObject* dumbbell = Object("Dumbbell", {0, 5, 0});
    auto* rb = dumbbell->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Box("Big", {1, 5, 0}, {2, 2, 2}, 0, dumbbell);     // 8 m^3
    Box("Small", {-1, 5, 0}, {1, 1, 1}, 0, dumbbell);  // 1 m^3
    Frames(2);
    Vector3 com = rb->WorldCenterOfMass();
    // Each box counts by its volume: (8 - 1) / 9 = 0.778, close to the big box. A plain average of
    // the two centres would give 0.
    EXPECT_NEAR(com.x, (8 * 1.0f + 1 * -1.0f) / 9.0f, 1e-4f);
    RaycastHit hit;
    // Coming from x = -5 the ray meets the small box's face at -1.5 before the big one's at 0. The
    // hit names the child that was struck, but the body of the parent.
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object->Name(), "Small");
    EXPECT_EQ(hit.rigidbody, rb);
    // Moving with the body.
    rb->SetVelocity({0, 0, 2});
    // At 2 m/s for 0.5 s the compound moves 1 m along z. The small box reached no further than z =
    // 0.5 before, so the ray at z = 1 can find it only if its collider moved too.
    Simulate(0.5f);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 1}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.object->Name(), "Small");
    EXPECT_NEAR(hit.object->GetTransform()->Position().z, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, TheLayerTableKeepsLayersApartInTheSimulationOnly) {
    Physics().SetLayersCollide(0, 9, false);
    // The pair was set as (0, 9) and is read back as (9, 0), because the table must hold the same
    // answer in both orders.
    EXPECT_FALSE(Physics().LayersCollide(9, 0));
    EXPECT_FALSE(Physics().CollisionMaskOf(0).Contains(9));
    BoxCollider* ghost = Box("Ghost", {0, 2, 0}, Vector3::One(), 9);
    Rigidbody* rb = Body(ghost);
    Simulate(1.5f);
    // In 1.5 s a body falls about 11 m. The limit of -2 lies below the slab's underside at -1, so
    // the box must have passed right through it.
    EXPECT_LT(rb->GetTransform()->Position().y, -2.0f);  // fell through the ground
    // Queries go by the mask they are given and not by the layer table. The mask holds layer 9
    // alone, so the ground cannot be the thing that is hit.
    EXPECT_TRUE(Physics::Raycast(rb->GetTransform()->Position() + Vector3{0, 5, 0}, {0, -1, 0}, 10.0f,
                                 LayerMask::Of(9)));
}

TEST_F(RigidbodyTest, TriggersReportEnterStayAndExitIncludingOnDisable) {
    // The zone spans y from 0 to 2. The ball comes to rest with its centre at 0.25, wholly inside
    // it, so the overlap lasts until the zone itself changes.
    BoxCollider* zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneListener = zone->Owner()->AddComponent<PhysicsListener>();
    Rigidbody* ball = Body(Sphere("Ball", {0, 5, 0}, 0.25f));
    auto* ballListener = ball->Owner()->AddComponent<PhysicsListener>();
    Simulate(1.5f);  // falls into the zone and rests on the ground inside it
    EXPECT_EQ(zoneListener->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(ballListener->Count("TriggerEnter:Zone"), 1);
    EXPECT_GT(zoneListener->Count("TriggerStay:Ball"), 5);
    EXPECT_EQ(ballListener->Count("ContactEnter:Zone"), 0);  // triggers do not collide
    EXPECT_EQ(ballListener->Count("ContactEnter:Ground"), 1);

    // Nothing moves here, yet the overlap must end and be reported to both sides. The zone still
    // exists, so its name can be read, unlike after the destruction below.
    zone->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ballListener->Count("TriggerExit:Zone"), 1);
    EXPECT_EQ(zoneListener->Count("TriggerExit:Ball"), 1);

    // Enabling it again over a resting ball counts as a fresh overlap, which brings the number of
    // enter calls to 2.
    zone->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(ballListener->Count("TriggerEnter:Zone"), 2);
    // The zone's listener goes with its owner, so from here on only the ball's listener may be
    // read.
    Destroy(zone->Owner());
    Frames(3);
    EXPECT_EQ(ballListener->Count("TriggerExit:(gone)"), 1);
}

TEST_F(RigidbodyTest, StaticCollidersDoNotTriggerEachOther) {
    // The zone spans y from -2 to 2 and so overlaps the ground slab. Neither has a Rigidbody, and
    // such a pair must produce no trigger calls.
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* listener = zone->Owner()->AddComponent<PhysicsListener>();
    Simulate(0.2f);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(RigidbodyTest, RepeatedRunsGiveTheSameResult) {
    // Each run builds the same stack in a world of its own, which is the running world while it lives.
    auto run = [&]() {
        // The helpers below build in the running world, so this world has to be made before they
        // are called. It ends when the lambda returns, which gives the second run a clean start.
        Engine::World fresh;
        fresh.SetFrameTime(1.0f / 60.0f);
        fresh.CreateScene("Scenes/Run", "Run");
        // The floor from the fixture's set-up belongs to another world, so each run needs its own.
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        std::vector<Vector3> out;
        // Boxes are 1.05 apart, which leaves gaps of 0.05, and each is shifted 0.1 further along
        // x. The leaning stack lands in several uneven contacts, where a change in solving order
        // would show in the result.
        for (int i = 0; i < 5; ++i) Body(Box("Stack" + std::to_string(i), {0.1f * i, 1.0f + 1.05f * i, 0}));
        fresh.RunFrames(120);
        for (int i = 0; i < 5; ++i)
            out.push_back(fresh.FindObject("Stack" + std::to_string(i))->GetTransform()->Position());
        return out;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    // Compared with == and not within a tolerance, because the claim is that the runs repeat and
    // not merely that they come close.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace

ENGINE_COMPONENT(PhysicsListener)
