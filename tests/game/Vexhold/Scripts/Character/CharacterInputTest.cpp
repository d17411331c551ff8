// The player's input record: the aim assist's per-frame pull toward the aim point of the visible opponent
// nearest the screen centre (blocking rules of the sight ray, the radius, the reference-screen scaling),
// the aim factor of the weapon sight on the look delta but not on the pull, and the derived sprint flags.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Engine::Vector2;
using Engine::Vector3;
using Kettrel::MobileInput::MobileInputController;
using Quenra::Vexhold::CharacterInput;

class AimAssist : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A bare hub: no stick or look area, so the look delta is zero and the pull is all there is.
        Spawn(R"({"name": "Hub", "components": [{"type": "MobileInputController"}]})");
        Engine::SceneObject* player =
            Spawn(R"({"name": "Player", "transform": {"localPosition": {"x": 0, "y": 1, "z": 0}},
            "components": [{"type": "CharacterInput"}],
            "children": [{"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "main": true}]}]})");
        input = player->GetComponent<CharacterInput>();
        camera = player->FindChild("Camera")->GetComponent<Engine::Camera>();
    }
    // A body of `team` (a slot of that team id above it) with a box collider, its eye at its centre and one
    // aim point `aimOffset` above it.
    Quenra::Vexhold::Actor* Body(int team, Vector3 at, float aimOffset = 0.5f,
                                 const std::string& extra = "") {
        auto n = [](float f) { return std::to_string(f); };
        Engine::SceneObject* slot =
            Spawn(R"({"name": "Slot", "components": [{"type": "ActorManager", "teamID": )" +
                  std::to_string(team) + R"(}], "children": [{"name": "Body",
            "transform": {"localPosition": {"x": )" +
                  n(at.x) + R"(, "y": )" + n(at.y) + R"(, "z": )" + n(at.z) + R"(}},
            "components": [{"type": "Actor"}, {"type": "BoxCollider", "size": {"x": 0.6, "y": 1.8, "z": 0.6}},
                           {"type": "AIActor", "viewPoint": 11, "aimPoints": [12]})" +
                  extra + R"(],
            "children": [{"id": 11, "name": "Eye"},
                         {"id": 12, "name": "Aim", "transform": {"localPosition": {"x": 0, "y": )" +
                  n(aimOffset) + R"(, "z": 0}}}]}]})");
        return slot->GetComponentInChildren<Quenra::Vexhold::Actor>();
    }
    void Wall(Vector3 at) {
        auto n = [](float f) { return std::to_string(f); };
        Spawn(R"({"name": "Wall", "transform": {"localPosition": {"x": )" + n(at.x) + R"(, "y": )" + n(at.y) +
              R"(, "z": )" + n(at.z) +
              R"(}}, "components": [{"type": "BoxCollider", "size": {"x": 4, "y": 4, "z": 0.2}}]})");
    }
    // The pull expected toward `aim` (world): the centre minus its screen point, scaled by the screen's
    // ratios to 1920 x 1080, times the assist speed 0.01.
    Vector2 PullToward(Vector3 aim) const {
        const Vector3 p = camera->WorldToScreenPoint(aim);
        const float w = Engine::Screen::Width() / 1920.0f, h = Engine::Screen::Height() / 1080.0f;
        const Vector2 offset{(Engine::Screen::Width() * 0.5f - p.x) * w,
                             (Engine::Screen::Height() * 0.5f - p.y) * h};
        return offset * -0.01f;
    }
    void ExpectLook(Vector2 expected, const char* why) const {
        EXPECT_NEAR(input->lookInput.x, expected.x, 1e-4f) << why;
        EXPECT_NEAR(input->lookInput.y, expected.y, 1e-4f) << why;
    }

    CharacterInput* input = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(AimAssist, PullsTheViewTowardAVisibleOpponentEveryFrameRightAndUpPositive) {
    Body(1, {1, 1, 10});
    Frames(1);
    const Vector2 pull = PullToward({1, 1.5f, 10});
    EXPECT_GT(pull.x, 0.0f) << "a target right of the centre turns the view right";
    EXPECT_GT(pull.y, 0.0f) << "one above it pitches up";
    ExpectLook(pull, "the pull is per frame, with no frame-time factor");
    Frames(1);
    ExpectLook(pull, "and again the next frame");
}

TEST_F(AimAssist, TheNearestAimPointToTheCentreWinsDepthIncluded) {
    // About 62 pixels off the centre each: the deeper one counts its depth (30) against it.
    Body(1, {2, 1, 30}, 0.0f);
    Body(1, {-0.4f, 1, 6}, 0.0f);
    Frames(1);
    ExpectLook(PullToward({-0.4f, 1, 6}), "the nearer opponent");
}

TEST_F(AimAssist, AWallHidesAnOpponentButTeammatesAndOtherOpponentsDoNot) {
    Body(1, {0.5f, 1, 12});
    Wall({0.5f, 1, 6});
    Frames(1);
    ExpectLook({0, 0}, "behind a wall");
}

TEST_F(AimAssist, ABodyInFrontDoesNotBlockTheSightRay) {
    Body(1, {0.5f, 1, 12});
    Body(0, {0.25f, 1, 4}, 5.0f);  // a teammate in the line
    Body(1, {0.4f, 1, 8}, 20.0f);  // another opponent in the line, its aim point far off the centre
    Frames(1);
    ExpectLook(PullToward({0.5f, 1.5f, 12}), "seen past the teammate and the other opponent");
}

TEST_F(AimAssist, AnOpponentHiddenNearerTheCentreGivesWayToOneSeenFartherOff) {
    Body(1, {-0.4f, 1, 12}, 0.0f);  // about 31 pixels off the centre, behind the wall
    Wall({-2, 1, 6});
    Body(1, {1.2f, 1, 10}, 0.0f);  // about 112 pixels off, in the open
    Frames(1);
    ExpectLook(PullToward({1.2f, 1, 10}), "the nearest opponent seen");
}

TEST_F(AimAssist, ASeenOpponentNearestTheCentreButBeyondTheRadiusLeavesNoPull) {
    UseInput(R"({"autoAimSpeed": 0.01, "autoAimDistance": 50})");
    Body(1, {1.92f, 1, 60}, 0.0f);  // about 30 pixels off, 60 deep: within the radius
    Body(1, {0.128f, 1, 2}, 0.0f);  // about 60 pixels off, 2 deep: nearer with its depth counted
    Frames(1);
    ExpectLook({0, 0}, "the nearest seen opponent is beyond the radius, so the one within it does not pull");
}

TEST_F(AimAssist, TheSightLineRunsOnPastAViewPointStandingClearOfItsBody) {
    Quenra::Vexhold::Actor* body = Body(1, {0.5f, 1, 12});
    body->ViewPoint()->SetPosition({0.25f, 1, 6});  // six metres in front of it, on the line to it
    EXPECT_TRUE(input->IsActorInSight(body)) << "the body is met on the line beyond the point";
    Wall({0.5f, 1, 9});
    Frames(1);
    EXPECT_FALSE(input->IsActorInSight(body)) << "a wall between the point and the body blocks it";
}

TEST_F(AimAssist, ATargetAtTheCentreGivesNoPullAndADeadOpponentIsIgnored) {
    Body(1, {3, 0.5f, 10}, 0.5f, R"(, {"type": "HealthSystem", "healthType": 0, "health": 0})");
    Frames(1);
    ExpectLook({0, 0}, "the only opponent is dead");
    Body(1, {0, 0.5f, 10});  // its aim point straight ahead
    Frames(1);
    ExpectLook({0, 0}, "a target at the centre gives a zero offset");
}

TEST_F(AimAssist, BeyondTheRadiusThereIsNoPullAndAtItThePullStillApplies) {
    Body(1, {1, 0.5f, 10});
    Frames(1);
    const Vector3 p = camera->WorldToScreenPoint({1, 1, 10});
    const float distance = 960.0f - p.x;  // on a 1920 x 1080 screen the offset is the pixel offset
    UseInput(R"({"autoAimSpeed": 0.01, "autoAimDistance": )" + std::to_string(-distance + 0.01f) + "}");
    Frames(1);
    ExpectLook(PullToward({1, 1, 10}), "at the radius");
    UseInput(R"({"autoAimSpeed": 0.01, "autoAimDistance": )" + std::to_string(-distance - 0.5f) + "}");
    Frames(1);
    ExpectLook({0, 0}, "beyond it");
}

TEST_F(AimAssist, OnAWiderScreenTheHorizontalOffsetIsScaledUp) {
    Engine::Screen::SetSize(2400, 1080);
    Body(1, {1, 0.5f, 10});
    Frames(1);
    ExpectLook(PullToward({1, 1, 10}), "x 1.25 across");
}

TEST_F(AimAssist, TheSightFactorScalesTheLookDeltaButNotThePull) {
    Body(1, {1, 0.5f, 10});
    Frames(1);
    const Vector2 pull = input->lookInput;
    Morvent::EventBus::WeaponSightActivated.Invoke();
    EXPECT_FLOAT_EQ(input->cameraSensitivityMultiplier, 0.5f);
    Frames(1);
    ExpectLook(pull, "the pull is not scaled");
    Morvent::EventBus::WeaponSightDeactivated.Invoke();
    EXPECT_FLOAT_EQ(input->cameraSensitivityMultiplier, 1.0f);
}

TEST_F(AimAssist, ThePullAppliesAtExactlyTheRadius) {
    Body(1, {1, 0.5f, 10});  // its aim point level with the camera: a purely horizontal offset
    Frames(1);
    const Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
    const Vector3 p = camera->WorldToScreenPoint({1, 1, 10});
    const float radius = Vector2(centre.x - p.x, centre.y - p.y).Magnitude();
    ASSERT_GT(radius, 10.0f);
    auto tuning = [](float distance) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(distance));  // the exact float
        return std::string(R"({"autoAimSpeed": 0.01, "autoAimDistance": )") + text + "}";
    };
    UseInput(tuning(radius));
    Frames(1);
    ExpectLook(PullToward({1, 1, 10}), "at exactly the radius");
    UseInput(tuning(std::nextafter(radius, 0.0f)));
    Frames(1);
    ExpectLook({0, 0}, "one step inside the offset");
}

// The look area's delta reaches the input record through the authored touch controls; the weapon sight's
// factor scales it while the sight is up.
class LookInput : public ControlTest {};

TEST_F(LookInput, TheWeaponSightScalesTheLookAreasDeltaByTheAimFactor) {
    MobileInputController* hub = LoadTouchControls();
    ASSERT_NE(hub, nullptr);
    auto* input = Spawn(R"({"name": "Player", "components": [{"type": "CharacterInput"}]})")
                      ->GetComponent<CharacterInput>();
    Frames(1);
    const Vector2 from{1300, 700};
    Touch(1, Engine::TouchPhase::Began, from);
    Frames(1);
    Touch(1, Engine::TouchPhase::Moved, from + Vector2{20, 0});  // the drag begins
    Frames(1);
    Touch(1, Engine::TouchPhase::Moved, from + Vector2{30, 4});
    Frames(1);
    EXPECT_NEAR(input->lookInput.x, 10.0f, 1e-4f);
    EXPECT_NEAR(input->lookInput.y, 4.0f, 1e-4f);
    Morvent::EventBus::WeaponSightActivated.Invoke();
    Touch(1, Engine::TouchPhase::Moved, from + Vector2{40, 0});
    Frames(1);
    EXPECT_NEAR(input->lookInput.x, 5.0f, 1e-4f) << "half the delta with the aim factor 0.5";
    EXPECT_NEAR(input->lookInput.y, -2.0f, 1e-4f);
    Morvent::EventBus::WeaponSightDeactivated.Invoke();
    Touch(1, Engine::TouchPhase::Moved, from + Vector2{50, 0});
    Frames(1);
    EXPECT_NEAR(input->lookInput.x, 10.0f, 1e-4f);
}

TEST(CharacterInputFlags, SprintIsDerivedOnlyWhileMovingForwardAndLeanEndsWithSprint) {
    struct Row {
        float forward;
        bool rawSprint, rawTactical, crouch, sprint, tactical;
    };
    const Row rows[] = {
        {1, true, false, false, true, false},   {1, true, true, false, false, true},
        {1, false, false, false, false, false}, {0, true, true, false, false, false},
        {-1, true, true, false, false, false},  {1, true, true, true, false, false},
    };
    for (const Row& row : rows) {
        Engine::World world;
        world.CreateScene("Scenes/Boot", "Boot");
        Engine::SceneObject* o = Engine::SceneObject::Create("Input");
        auto* input = o->AddComponent<CharacterInput>();
        world.RunFrames(1);
        input->moveInput = {0, row.forward};
        input->rawSprintInput = row.rawSprint;
        input->rawTacticalSprintInput = row.rawTactical;
        input->crouchInput = row.crouch;
        input->leanLeftInput = true;
        world.RunFrames(1);
        EXPECT_EQ(input->sprintInput, row.sprint)
            << row.forward << row.rawSprint << row.rawTactical << row.crouch;
        EXPECT_EQ(input->tacticalSprintInput, row.tactical);
        EXPECT_EQ(input->leanLeftInput, !(row.sprint || row.tactical))
            << "late in the frame sprint ends a lean";
        world.Quit();
    }
}
