// What the physics world skips while nothing moves: static colliders are looked at only when something
// they depend on may have changed, still kinematic bodies are not saved again, and the step's passes
// visit only the objects that can be awake. Each change must still be seen after a long rest.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistration.h"
#include "engine/physics/PhysicsEvents.h"
#include "tests/engine/physics/PhysicsScene.h"

using Engine::Vector3;

namespace {

// Records the contact calls it gets as "Kind:OtherName".
class ContactLog : public Engine::Component, public Engine::IContactReceiver {
public:
    std::vector<std::string> calls;
    void OnContactEnter(const Engine::Contact& c) override { calls.push_back("Enter:" + c.object->Name()); }
    void OnContactStay(const Engine::Contact& c) override { calls.push_back("Stay:" + c.object->Name()); }
    void OnContactExit(const Engine::Contact& c) override {
        calls.push_back("Exit:" + (c.object ? c.object->Name() : std::string("(gone)")));
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

}  // namespace

ENGINE_COMPONENT(ContactLog)

class PhysicsRest : public PhysicsTest {};

// A crate 5 m ahead of the origin (under a holder), rested on for a while, then changed by script: the
// next steps must see the change.
TEST_F(PhysicsRest, AStaticColliderChangedAfterALongRestIsSeen) {
    struct Case {
        std::string what;
        std::function<void(Engine::SceneObject* holder, Engine::BoxCollider* crate)> change;
        float distance;  // of the first hit along +z from the origin afterwards; < 0: no hit
    };
    const Case cases[] = {
        {"moved by script",
         [](auto*, auto* crate) {
             crate->GetTransform()->SetPosition({0, 0, 8});
         },
         7.5f},
        {"its parent moved twice in one frame",
         [](auto* holder, auto*) {
             holder->GetTransform()->SetPosition({0, 0, 1});
             holder->GetTransform()->SetPosition({0, 0, 2});
         },
         6.5f},
        {"resized",
         [](auto*, auto* crate) {
             crate->SetSize({1, 1, 3});
         },
         3.5f},
        {"its parent scaled",
         [](auto* holder, auto*) {
             holder->GetTransform()->SetLocalScale({1, 1, 2});
         },
         9.0f},
        {"moved to a layer the ray ignores", [](auto*, auto* crate) { crate->Owner()->SetLayer(2); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SceneObject* holder = Object("Holder", {0, 0, 0});
        Engine::BoxCollider* crate = Box("Crate", {0, 0, 5}, Vector3::One(), 0, holder);
        Simulate(0.5f);
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit));
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

        c.change(holder, crate);
        Simulate(0.1f);
        bool found = Engine::Physics::Raycast({0, 0, 0}, Vector3::Forward(), hit);
        if (c.distance < 0) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
        Engine::Destroy(holder);
        Frames(1);
    }
}

TEST_F(PhysicsRest, AStillKinematicBodyHasItsVelocityAgainWhenItMovesAndLosesItWhenItStops) {
    Engine::BoxCollider* platform = Box("Platform", {0, 1, 0}, {2, 0.2f, 2});
    Engine::Rigidbody* body = Body(platform);
    body->SetIsKinematic(true);
    Simulate(0.5f);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());

    for (int i = 1; i <= 10; ++i) {
        platform->GetTransform()->SetPosition({0.05f * static_cast<float>(i), 1, 0});
        Frames(1);
    }
    EXPECT_GT(body->Velocity().x, 1.0f) << "moving 5 cm a frame";

    Simulate(0.1f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f) << "standing again";
}

TEST_F(PhysicsRest, ABodyAddedAfterALongRestLandsOnTheFloor) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 50; ++i)
        Box("Pillar", {-8.0f + static_cast<float>(i % 10), 2, 8.0f - static_cast<float>(i / 10)});
    Body(Box("Crate", {5, 0.5f, 5}));  // asleep on the floor by the time the ball comes
    Simulate(3.0f);

    Engine::SphereCollider* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    Body(ball);
    Simulate(2.0f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsRest, AFloorMovedToALayerTheBallIgnoresAfterALongRestLetsItFall) {
    Physics().SetLayersCollide(0, 9, false);
    Engine::BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Engine::SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(ball);
    Simulate(1.0f);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f) << "resting on the floor";

    floor->Owner()->SetLayer(9);
    Simulate(0.5f);
    EXPECT_LT(ball->GetTransform()->Position().y, -0.5f) << "fallen through";
}

// Pairs kept from step to step: one that begins and one that ends are reported once while a resting pair
// goes on staying every step (asleep or not). The arriving body is the oldest, so the pairs are found in
// an order other than that of their ids, and the leaving pair's going reorders the rest.
TEST_F(PhysicsRest, APairThatBeginsOrEndsIsReportedOnceWhileTheOthersStay) {
    Engine::Rigidbody* arriving = Body(Box("Arriving", {-3, 3, 0}));
    arriving->SetUseGravity(false);
    Engine::BoxCollider* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto* log = ground->Owner()->AddComponent<ContactLog>();
    Body(Box("Resting", {0, 0.5f, 0}));
    Engine::Rigidbody* leaving = Body(Box("Leaving", {3, 0.5f, 0}));
    Simulate(2.0f);
    ASSERT_EQ(log->Count("Enter:Resting"), 1);
    ASSERT_EQ(log->Count("Enter:Arriving"), 0);
    log->calls.clear();

    arriving->SetUseGravity(true);
    Simulate(1.5f);
    leaving->SetUseGravity(false);
    leaving->GetTransform()->SetPosition({3, 5, 0});
    Simulate(1.0f);
    EXPECT_EQ(log->Count("Exit:Leaving"), 1);
    EXPECT_EQ(log->Count("Enter:Leaving"), 0);
    EXPECT_EQ(log->Count("Enter:Arriving"), 1);
    EXPECT_EQ(log->Count("Exit:Arriving"), 0);
    EXPECT_GT(log->Count("Stay:Arriving"), 50);
    EXPECT_EQ(log->Count("Enter:Resting") + log->Count("Exit:Resting"), 0);
    EXPECT_EQ(log->Count("Stay:Resting"), 125) << "one stay a step, 2.5 s of 1/50 s steps";
}

// Whether an object hears its pairs is found again when its components change.
TEST_F(PhysicsRest, AReceiverAddedToATouchingObjectHearsTheNextStayAndAGoneOneNoMore) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Engine::BoxCollider* crate = Box("Crate", {0, 0.5f, 0});
    Body(crate);
    Simulate(1.0f);

    auto* log = crate->Owner()->AddComponent<ContactLog>();
    Simulate(0.1f);
    EXPECT_EQ(log->Count("Stay:Ground"), 5);

    Engine::Destroy(log);
    auto* later = crate->Owner()->AddComponent<ContactLog>();
    Simulate(0.1f);
    EXPECT_EQ(later->Count("Stay:Ground"), 5);
}

TEST_F(PhysicsRest, ASleepingBodyHitByAnotherWakesMovesAndHearsIt) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Engine::BoxCollider* crate = Box("Crate", {0, 0.5f, 0});
    Engine::Rigidbody* body = Body(crate);
    auto* log = crate->Owner()->AddComponent<ContactLog>();
    Simulate(4.0f);
    ASSERT_TRUE(body->IsSleeping());

    Engine::SphereCollider* ball = Sphere("Ball", {-4, 0.5f, 0}, 0.3f);
    Engine::Rigidbody* thrown = Body(ball, 5);
    thrown->SetVelocity({12, 0, 0});
    Simulate(0.5f);
    EXPECT_EQ(log->Count("Enter:Ball"), 1);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(crate->GetTransform()->Position().x, 0.2f) << "pushed along";
}

// A resting interpolated body that starts turning again shows the turn between its last two steps: its
// transform trails the simulation by the part of a step not yet taken.
TEST_F(PhysicsRest, AnInterpolatedBodyThatStartsTurningAgainTrailsItsSimulationByTheFractionLeft) {
    Engine::BoxCollider* crate = Box("Crate", {0, 5, 0});
    Engine::Rigidbody* body = Body(crate);
    body->SetUseGravity(false);
    body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
    Simulate(3.0f);
    ASSERT_TRUE(body->IsSleeping());

    const float spin = 2.0f;  // rad/s about y
    body->SetAngularVelocity({0, spin, 0});
    Frames(3);
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        const Engine::Clock& clock = world->GetClock();
        const float left = 1.0f - static_cast<float>(clock.accumulator / clock.fixedDelta);
        const float trail = Engine::Quaternion::Angle(crate->GetTransform()->Rotation(), body->Rotation());
        EXPECT_NEAR(trail, spin * clock.fixedDelta * left * Engine::Mathf::Rad2Deg, 0.05f);
    }
}
