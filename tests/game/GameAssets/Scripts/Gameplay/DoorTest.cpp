// Map doors among spawned bodies: the opening distances of both forms with their edges, a dead body that
// still keeps a door open, the exponential smoothing of the hinge and of the sliding position at 1/60 s
// frames, a sliding door that has nowhere to go, and the NoDoors card of either side hiding every door
// until it is cleared.

#include "GameAssets/Scripts/Gameplay/Door.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/EventBus.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Instantiate.h"
#include "tests/game/Vexhold/Scripts/BodyFixture.h"

using Engine::Quaternion;
using Engine::Vector3;
using Morvent::Gameplay::Door;
using Morvent::Matchmaking::EMatchMemberTeam;

// Places doors and two bodies by hand, runs a counted number of frames and compares the doors'
// state, hinge angle or position with values worked out in the test. SetUp builds the level, lets
// one frame pass, requires both bodies to exist and parks them far off, so a new door starts with
// nobody near. MakeDoor creates either form from inline node text, Place brings a body into range
// and Park takes it out again. Opening and easing happen as frames run, while card events take
// effect within Invoke itself.
class DoorTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        BuildLevel(2, 1);
        Frames(1);
        ASSERT_NE(Body(0), nullptr);
        ASSERT_NE(Body(1), nullptr);
        Park(0);
        Park(1);
    }

    // A swinging door at `at` turning its hinge by 100 degrees, or a sliding one moving to at + (1, 0, 0).
    Door* MakeDoor(bool swinging, Vector3 at = {0, 0, 0}) {
        // The pivot value 2 refers to the child whose id is 2, the hinge. For a sliding door at
        // (0, 0, 20) the text gives an opened position of (1, 0, 20).
        const std::string node =
            swinging
                ? R"({"name": "Swing", "components": [{"type": "Morvent::Gameplay::Door", "rotationOpen": true,
                           "pivot": 2, "rotation": 100}],
                           "children": [{"id": 2, "name": "Hinge", "transform": {"localPosition": {"x": -1, "y": 0, "z": 0}}}]})"
                : R"({"name": "Slide", "components": [{"type": "Morvent::Gameplay::Door", "rotationOpen": false,
                           "openedPosition": {"x": )" +
                      std::to_string(at.x + 1) + R"(, "y": )" + std::to_string(at.y) + R"(, "z": )" +
                      std::to_string(at.z) + "}}]}";
        Engine::SceneObject* o = Engine::Instantiate(Template(node), at, Quaternion::Identity());
        return o != nullptr ? o->GetComponent<Door>() : nullptr;
    }
    void Place(int body, Vector3 at) { Body(body)->GetTransform()->SetPosition(at); }
    // Far from every door.
    void Park(int body) { Place(body, {500.0f + 50 * body, 0, 0}); }
    // Measured on the pivot's local rotation, so 0 is the closed pose however the door itself is
    // turned in the world.
    static float HingeAngle(const Door& door) {
        return Quaternion::Angle(door.Pivot()->LocalRotation(), Quaternion::Identity());
    }

    // The card events take a pointer, so callers keep the returned card in a named local for as
    // long as it is passed around.
    static Morvent::Cards::CardConfig Card(Morvent::Cards::ECardType type) {
        Morvent::Cards::CardConfig card;
        card.type = type;
        return card;
    }
};

TEST_F(DoorTest, ABodyOpensADoorUpToItsDistanceIncludedAndNoFarther) {
    struct Case {
        bool swinging;
        Vector3 body;
        bool opened;
    };
    // The limits are 3 for a swinging door and 5 for a sliding one, both included. Height counts
    // as well, as (0, 3, 0) shows, and (3, 0, 4) lies at exactly 5 because 9 + 16 = 25.
    const Case cases[] = {
        {true, {3.0f, 0, 0}, true},  {true, {0, 0, -3.01f}, false},  {true, {0, 3.0f, 0}, true},
        {false, {0, 0, 5.0f}, true}, {false, {-5.01f, 0, 0}, false}, {false, {3, 0, 4}, true},
        {true, {0, 0, 5.0f}, false},  // a sliding door's distance is no swinging door's
    };
    for (const Case& c : cases) {
        Door* door = MakeDoor(c.swinging);
        ASSERT_NE(door, nullptr);
        Place(1, c.body);
        Frames(1);
        EXPECT_EQ(door->IsOpened(), c.opened) << (c.swinging ? "swinging" : "sliding") << " door, body at "
                                              << c.body.x << ", " << c.body.y << ", " << c.body.z;
        Park(1);
        // Each case gets a fresh door at the same place, so the old one must be gone and the body
        // parked before the next case starts.
        Engine::Destroy(door->Owner());
        Frames(1);
    }
}

TEST_F(DoorTest, ADeadBodyStillRegisteredKeepsADoorOpen) {
    Door* door = MakeDoor(true);
    Place(1, {2, 0, 0});
    Health(1)->Damage(1000.0f, Body(0));
    Frames(1);
    // Confirms the premise: if the body had survived the damage, the open door would prove nothing
    // about dead ones.
    ASSERT_TRUE(Body(1)->IsDead());
    EXPECT_TRUE(door->IsOpened());
}

TEST_F(DoorTest, TheHingeAndTheSlidingDoorEaseTowardTheirGoalsByFrameTimeTimesTheirSpeed) {
    Door* swing = MakeDoor(true);
    Door* slide = MakeDoor(false, {0, 0, 20});
    // Each body stands 1 from its own door and at least 19 from the other, so neither door is held
    // open by the wrong body.
    Place(0, {0, 0, 1});
    Place(1, {0, 0, 21});
    const float dt = 1.0f / 60.0f;
    float expectedAngle = 0;
    float expectedX = 0;
    // Each frame closes a fixed share k = dt * speed of the gap that is left, so the steps shrink:
    // the hinge reaches 100k after one frame and 100k + (100 - 100k)k after two. The expected
    // values are carried along in the same way.
    for (int frame = 1; frame <= 6; ++frame) {
        Frames(1);
        // Spherical interpolation moves the angle by the same fraction; the position moves linearly.
        expectedAngle += (100.0f - expectedAngle) * dt * Door::RotationSpeed;
        expectedX += (1.0f - expectedX) * dt * Door::OpenSpeed;
        EXPECT_NEAR(HingeAngle(*swing), expectedAngle, 0.05f) << "frame " << frame;
        EXPECT_NEAR(slide->GetTransform()->LocalPosition().x, expectedX, 1e-4f) << "frame " << frame;
    }
    // Both walk away: the doors ease shut the same way.
    Park(0);
    Park(1);
    Frames(1);
    expectedAngle -= expectedAngle * dt * Door::RotationSpeed;
    expectedX -= expectedX * dt * Door::OpenSpeed;
    EXPECT_NEAR(HingeAngle(*swing), expectedAngle, 0.05f);
    EXPECT_NEAR(slide->GetTransform()->LocalPosition().x, expectedX, 1e-4f);
    // The flag follows the bodies and not the pose: it is already false while the hinge is still
    // partly turned.
    EXPECT_FALSE(swing->IsOpened());
    // Two seconds of frames. Easing by a share of the remainder only approaches zero, hence the
    // tolerances below.
    Frames(120);
    EXPECT_NEAR(HingeAngle(*swing), 0.0f, 0.05f);
    EXPECT_NEAR(slide->GetTransform()->LocalPosition().x, 0.0f, 1e-3f);
}

TEST_F(DoorTest, ASlidingDoorWhoseOpenPositionIsItsClosedOneNeverMoves) {
    Engine::SceneObject* o = Engine::Instantiate(
        Template(
            R"({"name": "Stuck", "components": [{"type": "Morvent::Gameplay::Door", "rotationOpen": false,
                      "openedPosition": {"x": 4, "y": 0, "z": 2}}]})"),
        Vector3{4, 0, 2}, Quaternion::Identity());
    Door* door = o->GetComponent<Door>();
    // At distance 1 the body is well within range, so the door counts as opened although its start
    // and goal are the same point. The exact comparison below also rules out drift over the 30
    // frames.
    Place(0, {4, 0, 3});
    Frames(30);
    EXPECT_TRUE(door->IsOpened());
    EXPECT_EQ(door->GetTransform()->LocalPosition(), (Vector3{4, 0, 2}));
}

TEST_F(DoorTest, NoDoorsOfEitherSideHidesEveryDoorUntilItIsClearedThenTheyAreClosedAgain) {
    Door* swing = MakeDoor(true);
    Door* slide = MakeDoor(false, {0, 0, 20});
    Place(0, {0, 0, 1});
    Place(1, {0, 0, 21});
    Frames(20);
    const float openAngle = HingeAngle(*swing);
    // Both doors must be well open first, or the later checks for a kept hinge angle and a reset
    // position would pass without showing anything.
    ASSERT_GT(openAngle, 50.0f);
    ASSERT_GT(slide->GetTransform()->LocalPosition().x, 0.5f);

    const Morvent::Cards::CardConfig speed = Card(Morvent::Cards::ECardType::Speed);
    Morvent::EventBus::CardActivated.Invoke(EMatchMemberTeam::Team1, &speed);
    EXPECT_TRUE(swing->Owner()->IsActiveInTree()) << "another card leaves the doors";

    const Morvent::Cards::CardConfig noDoors = Card(Morvent::Cards::ECardType::NoDoors);
    Morvent::EventBus::CardActivated.Invoke(EMatchMemberTeam::Team2, &noDoors);
    EXPECT_FALSE(swing->Owner()->IsActiveInTree()) << "the opponents' card hides the doors for both sides";
    EXPECT_FALSE(slide->Owner()->IsActiveInTree());
    Frames(10);
    // Body 0 is still beside the door, so ten working frames would have turned the hinge further
    // toward 100 degrees.
    EXPECT_NEAR(HingeAngle(*swing), openAngle, 0.01f) << "a hidden door does no per-frame work";

    // Ending a different card must not bring the doors back, even when it belongs to the side that
    // played NoDoors.
    Morvent::EventBus::CardDeactivated.Invoke(EMatchMemberTeam::Team2, &speed);
    EXPECT_FALSE(swing->Owner()->IsActiveInTree());
    Morvent::EventBus::CardDeactivated.Invoke(EMatchMemberTeam::Team2, &noDoors);
    EXPECT_TRUE(swing->Owner()->IsActiveInTree());
    EXPECT_TRUE(slide->Owner()->IsActiveInTree());
    // No frame has run since the card was cleared, so the reset happens inside the event and not
    // through easing.
    EXPECT_EQ(slide->GetTransform()->LocalPosition(), (Vector3{0, 0, 20}))
        << "back at its closed place at once";
    EXPECT_NEAR(HingeAngle(*swing), openAngle, 0.01f) << "the hinge keeps its turn and swings back later";
    // The bodies have to leave before frames run again, since the doors would otherwise open anew
    // instead of swinging shut.
    Park(0);
    Park(1);
    Frames(120);
    EXPECT_NEAR(HingeAngle(*swing), 0.0f, 0.05f);
}
