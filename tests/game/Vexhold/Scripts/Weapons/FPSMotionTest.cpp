// Weapon motion on a carried gun of a test rig (hub with a set velocity, camera effects, weapon holder with
// its shaker and the inventory): the aim amount going 0 -> 1 and back with the sight events raised on every
// frame while the aim switch is on (and never with it off), the aim field of view, the sight lowered when
// the weapon is put away, the holding tremor's magnitudes, the jump and landing springs, pull-back near a
// wall, the lowered pose after an idle time, the sway (frozen while paused, flat at the pitch limit) and
// the walking bob, the pivots snapped to rest when the weapon is taken out again, and the marker that
// exempts an object from the pull-back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Camera/CameraShaker.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Quenra::Vexhold::FPSMotion;

// Builds a body that carries a gun below its camera and lets each test switch on just the motion
// it studies. Every effect moves its own child of the gun, so one can be read without the others
// mixing in. Tests drive the rig through the input fields, the rigidbody's velocity and the hub's
// grounded state and events, then step frames and read the result.
class WeaponMotion : public ControlTest {
protected:
    // `extra` is the FPSMotion component's extra fields (a JSON tail starting with a comma).
    void Build(const std::string& extra = "", bool itemInput = true) {
        // The numbers in the FPSMotion fields refer to the ids in the same JSON, so an id and its
        // references have to change together. The text in extra is pasted inside the component's
        // braces, which is why it must start with a comma. Without itemInput the gun has no
        // ItemInput and the item pointer stays null.
        body = Spawn(R"({"name": "Body", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "CharacterManager"}, {"type": "CharacterInput"},
            {"type": "FixedSpeedController"}],
          "children": [{"id": 2, "name": "CameraEffects", "components": [{"type": "CameraManager", "mainCamera": 3}],
            "children": [{"id": 3, "name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60, "main": true}],
              "children": [{"id": 4, "name": "WeaponHolder", "components": [{"type": "Inventory"}, {"type": "CameraShaker"}],
                "children": [{"id": 5, "name": "Gun", "components": [)" +
                     std::string(itemInput ? R"({"type": "ItemInput"}, )" : "") +
                     R"({"type": "FPSMotion", "holder": 4, "aimTranform": 6, "JumpBobTranform": 7,
                       "obstacleAvoidnaceTransform": 8, "lowerdPosTransform": 9, "swayTransform": 10,
                       "bobbingTransform": 11)" +
                     extra + R"(}],
                  "children": [{"id": 6, "name": "Aim"}, {"id": 7, "name": "Springs"}, {"id": 8, "name": "PullBack"},
                               {"id": 9, "name": "Lowered"}, {"id": 10, "name": "Sway"}, {"id": 11, "name": "Bob"}]}]}]}]}]})");
        ASSERT_NE(body, nullptr);
        hub = body->GetComponent<Quenra::Vexhold::CharacterManager>();
        input = body->GetComponent<Quenra::Vexhold::CharacterInput>();
        controller = body->GetComponent<FixedSpeedController>();
        rigidbody = body->GetComponent<Engine::Rigidbody>();
        effects = body->FindChild("CameraEffects")->GetComponent<Quenra::Vexhold::CameraManager>();
        holder = body->FindChild("CameraEffects/Camera/WeaponHolder");
        gun = holder->FindChild("Gun");
        motion = gun->GetComponent<FPSMotion>();
        item = gun->GetComponent<Quenra::Vexhold::ItemInput>();
        // The hub, the grounded state and the inventory's link to the hub are all set before the
        // first frame, so that frame already sees a complete, standing character. It also counts:
        // event recorders made later miss it, while the timers have already advanced by one frame.
        hub->Setup(nullptr, rigidbody, effects, nullptr);
        hub->UpdateGroundedState(true);
        holder->GetComponent<Quenra::Vexhold::Inventory>()->SetCharacterManager(hub);
        Frames(1);
    }
    // Needs a rig built with ItemInput, since item is null otherwise. It only sets the input;
    // whatever is updated per frame reacts in the next one.
    void Aim(bool on) { item->aimInput = on; }

    Engine::SceneObject* body = nullptr;
    Engine::SceneObject* holder = nullptr;
    Engine::SceneObject* gun = nullptr;
    Quenra::Vexhold::CharacterManager* hub = nullptr;
    Quenra::Vexhold::CharacterInput* input = nullptr;
    FixedSpeedController* controller = nullptr;
    Engine::Rigidbody* rigidbody = nullptr;
    Quenra::Vexhold::CameraManager* effects = nullptr;
    FPSMotion* motion = nullptr;
    Quenra::Vexhold::ItemInput* item = nullptr;
};

TEST_F(WeaponMotion, TheAimAmountGoesToOneAndBackWithASightEventOnEveryFrame) {
    Build(R"(, "Use_AimDownSight": true)");
    // The recorders start after Build, so the event raised by its setup frame is not part of the
    // counts.
    EventRecorder<> up(Morvent::EventBus::WeaponSightActivated);
    EventRecorder<> down(Morvent::EventBus::WeaponSightDeactivated);
    Frames(3);
    EXPECT_EQ(down.Count(), 3) << "not aiming: raised on every frame, not only on change";
    EXPECT_EQ(up.Count(), 0);
    EXPECT_EQ(motion->ADSAmount, 0.0f);

    Aim(true);
    Frames(1);
    // With frames of 1/60 s this is 5 / 60 * 4, a third of the way after one frame.
    EXPECT_NEAR(motion->ADSAmount, 5.0f / 60.0f * 4.0f, 1e-5f) << "aim speed 5 x frame time x 4";
    Frames(59);
    EXPECT_EQ(up.Count(), 60);
    EXPECT_EQ(down.Count(), 3);
    EXPECT_NEAR(motion->ADSAmount, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(input->cameraSensitivityMultiplier, 0.5f) << "the input follows the sight";
    EXPECT_NEAR(effects->FieldOfViewTarget(), 50.0f, 1e-3f);
    const Engine::Vector3 aimed = gun->FindChild("Aim")->GetTransform()->LocalPosition();
    EXPECT_NEAR(aimed.x, -0.0813f, 1e-4f);
    EXPECT_TRUE(motion->IsAiming());

    Aim(false);
    // The 120 frames add 120 events to the 3 from before aiming, giving 123. They also give the
    // aim amount and the field of view time to settle within their tolerances.
    Frames(120);
    EXPECT_EQ(down.Count(), 123);
    EXPECT_NEAR(motion->ADSAmount, 0.0f, 1e-4f);
    EXPECT_NEAR(effects->FieldOfViewTarget(), 60.0f, 1e-2f) << "back to the camera's own value";
    EXPECT_FLOAT_EQ(input->cameraSensitivityMultiplier, 1.0f);
}

// Aim input is held the whole time, so the switch alone must hold everything back. The lowering
// event has to stay silent too, although with the switch on it is raised on every frame without
// aim.
TEST_F(WeaponMotion, WithTheAimSwitchOffThereIsNoAimAndNoSightEvent) {
    Build();
    EventRecorder<> up(Morvent::EventBus::WeaponSightActivated);
    EventRecorder<> down(Morvent::EventBus::WeaponSightDeactivated);
    Aim(true);
    Frames(30);
    EXPECT_EQ(up.Count(), 0);
    EXPECT_EQ(down.Count(), 0);
    EXPECT_EQ(motion->ADSAmount, 0.0f);
    EXPECT_FALSE(motion->IsAiming());
}

// The item pointer is null here, so the test must not call Aim. It also shows that the motion runs
// its frames without an ItemInput beside it.
TEST_F(WeaponMotion, AWeaponWithoutItemInputNeverAims) {
    Build(R"(, "Use_AimDownSight": true)", false);
    Frames(30);
    EXPECT_EQ(motion->ADSAmount, 0.0f);
}

TEST_F(WeaponMotion, PuttingTheWeaponAwayLowersTheSightAndGivesTheControllerItsSpeedsBack) {
    Build(R"(, "Use_AimDownSight": true)");
    Aim(true);
    Frames(10);
    // The count is taken just before the weapon is put away and compared as a difference, so
    // resets made during setup or aiming do not matter.
    const int resets = controller->resetSpeedCalls;
    EventRecorder<> down(Morvent::EventBus::WeaponSightDeactivated);
    // Deactivating raises the event and resets the speeds within this call; no frame runs before
    // the checks. Afterwards an inactive gun is no longer updated, so the count stays at 1, where
    // an active gun that is not aiming would reach 6.
    gun->SetActive(false);
    EXPECT_EQ(down.Count(), 1);
    EXPECT_EQ(controller->resetSpeedCalls, resets + 1);
    Frames(5);
    EXPECT_EQ(down.Count(), 1) << "a weapon put away raises nothing more";
}

TEST_F(WeaponMotion, TakingTheWeaponOutAgainSnapsItsPivotsToRest) {
    Build(R"(, "Use_AimDownSight": true, "Use_ObstacleAvoidnace": true)");
    Engine::Transform* aim = gun->FindChild("Aim")->GetTransform();
    const Engine::Vector3 rest = aim->LocalPosition();
    Aim(true);
    Frames(60);
    ASSERT_GT((aim->LocalPosition() - rest).Magnitude(), 0.05f);
    gun->SetActive(false);
    Aim(false);
    EXPECT_GT((aim->LocalPosition() - rest).Magnitude(), 0.05f) << "putting it away keeps the pose";
    gun->SetActive(true);
    EXPECT_EQ(aim->LocalPosition(), rest) << "taking it out puts the pivot at rest at once";
}

// The steps change one condition at a time. The body keeps its velocity of 5 to the end, so the
// last value of 0.2 instead of 2.0 shows that aiming outranks walking. In the air, aiming likewise
// brings 4.0 down to 0.5.
TEST_F(WeaponMotion, TheHoldingTremorFollowsTheBodysMotion) {
    Build(R"(, "Use_AimDownSight": true, "Use_Holding": true)");
    auto* shaker = holder->GetComponent<Quenra::Vexhold::CameraShaker>();
    Frames(5);
    EXPECT_FLOAT_EQ(motion->CurrentHoldingMagnitude(), 0.2f) << "standing on the ground";
    EXPECT_FALSE(shaker->Profiles().empty()) << "one tremor shake per physics step";

    rigidbody->SetVelocity({0, 0, 5});
    Frames(5);
    EXPECT_NEAR(motion->CurrentHoldingMagnitude(), 2.0f, 1e-4f) << "walking at the base walk speed";
    hub->UpdateGroundedState(false);
    Frames(5);
    EXPECT_FLOAT_EQ(motion->CurrentHoldingMagnitude(), 4.0f) << "moving in the air";
    Aim(true);
    Frames(5);
    EXPECT_FLOAT_EQ(motion->CurrentHoldingMagnitude(), 0.5f) << "aiming in the air";
    hub->UpdateGroundedState(true);
    Frames(5);
    EXPECT_FLOAT_EQ(motion->CurrentHoldingMagnitude(), 0.2f) << "aiming on the ground";
}

// A kick is applied inside the event call, so it is read before any frame lets the spring pull
// back. A jump moves the weapon by -0.06, or -0.03 while aiming. The 120 frames between kicks let
// the springs come to rest, otherwise the offsets would add up.
TEST_F(WeaponMotion, JumpAndLandingKickTheSpringsAtHalfStrengthWhileAiming) {
    Build(R"(, "Use_Jumping": true)");
    Frames(120);  // the first grounded frame's landing kick settles
    hub->onJump.Invoke();
    EXPECT_NEAR(motion->JumpBobPosition().y, -0.06f, 1e-6f);
    Frames(120);
    EXPECT_NEAR(motion->JumpBobPosition().Magnitude(), 0.0f, 1e-4f) << "the springs settle";
    // No frame runs between this and the jump, and sight aiming is not switched on in this rig.
    // The halving therefore follows the raw aim input, not the aim amount or IsAiming.
    Aim(true);
    hub->onJump.Invoke();
    EXPECT_NEAR(motion->JumpBobPosition().y, -0.03f, 1e-6f);
    EXPECT_NEAR(motion->JumpBobRotation().x, 1.5f, 1e-6f);
    Frames(120);
    Aim(false);
    hub->onLand.Invoke();
    EXPECT_NEAR(motion->JumpBobPosition().y, -0.1f, 1e-4f);
    EXPECT_NEAR(motion->JumpBobRotation().x, 10.0f, 1e-3f);
}

// With no ItemInput the landing gives -0.05 instead of the -0.1 of an unaimed weapon, so a missing
// input counts as aiming for this kick.
TEST_F(WeaponMotion, ALandingOfAWeaponWithoutItemInputAlwaysKicksAtHalfStrength) {
    Build(R"(, "Use_Jumping": true)", false);
    Frames(120);
    hub->onLand.Invoke();
    EXPECT_NEAR(motion->JumpBobPosition().y, -0.05f, 1e-6f);
}

// The wall is 0.2 thick and centred at 0.6, so its near face is 0.5 from the gun and the pull-back
// is 1 - 0.5 = 0.5. The aim input stays on throughout; the obstacle alone ends the aiming and lets
// the aim amount run back to 0.
TEST_F(WeaponMotion, NearAWallTheWeaponPullsBackAtMostSevenTenthsAndTheSightGoesDown) {
    Build(R"(, "Use_AimDownSight": true, "Use_ObstacleAvoidnace": true, "obstacleAvoidnaceRange": 1)");
    Aim(true);
    Frames(30);
    ASSERT_TRUE(motion->IsAiming());
    Spawn(R"({"name": "Wall", "transform": {"localPosition": {"x": 0, "y": 0, "z": 0.6}},
        "components": [{"type": "BoxCollider", "size": {"x": 4, "y": 4, "z": 0.2}}]})");
    Frames(1);
    EXPECT_NEAR(motion->ObstacleAvoidnaceAmount(), 0.5f, 1e-3f) << "the near face 0.5 away, range 1";
    EXPECT_FALSE(motion->IsAiming());
    Frames(60);
    EXPECT_LT(motion->ADSAmount, 0.01f);
    // The gun moves along with the body and ends up 0.05 from the wall, which would give 0.95
    // without the cap.
    body->GetTransform()->SetPosition({0, 0, 0.45f});
    Frames(1);
    EXPECT_FLOAT_EQ(motion->ObstacleAvoidnaceAmount(), 0.7f) << "0.95 is capped";
}

TEST_F(WeaponMotion, AnObjectMarkedToBeIgnoredCausesNoPullBack) {
    Build(R"(, "Use_AimDownSight": true, "Use_ObstacleAvoidnace": true, "obstacleAvoidnaceRange": 1)");
    Aim(true);
    Spawn(R"({"name": "Glass", "transform": {"localPosition": {"x": 0, "y": 0, "z": 0.6}},
        "components": [{"type": "BoxCollider", "size": {"x": 4, "y": 4, "z": 0.2}},
                       {"type": "IgnoreObstacleAvoidnace"}]})");
    Frames(30);
    EXPECT_EQ(motion->ObstacleAvoidnaceAmount(), 0.0f);
    EXPECT_TRUE(motion->IsAiming()) << "the sight stays up";
}

TEST_F(WeaponMotion, AfterTheIdleDelayTheWeaponIsLoweredAndAimingRaisesIt) {
    Build(R"(, "Use_AimDownSight": true, "Use_LowerdPos": true, "lowerdDelay": 1)");
    // Build has already run one frame, so this makes 60 frames, or exactly 1 second, and the
    // weapon is not yet lowered. The two frames that follow take it past the delay without relying
    // on rounding at the boundary.
    Frames(59);
    EXPECT_FALSE(motion->IsLowerd);
    Frames(2);
    EXPECT_TRUE(motion->IsLowerd);
    Frames(600);  // lowered at the lowering speed 1 per second
    EXPECT_NEAR(gun->FindChild("Lowered")->GetTransform()->LocalPosition().y, -0.03f, 1e-4f);
    Aim(true);
    Frames(1);
    EXPECT_FALSE(motion->IsLowerd);
    // Aiming refills the timer to the full delay, so the weapon has to be idle for the whole
    // second again before it lowers.
    EXPECT_FLOAT_EQ(motion->lowerdTimer, 1.0f);
    Frames(60);
    EXPECT_NEAR(gun->FindChild("Lowered")->GetTransform()->LocalPosition().y, 0.0f, 1e-4f);
}

// The look input stays at (10, 5) through all three phases, so each change comes from the limit or
// the pause. The position is -0.4 * 10 / 100 = -0.04 sideways and -0.02 vertically; at the pitch
// limit just the vertical part goes to 0.
TEST_F(WeaponMotion, SwayFollowsTheLookFreezesWhilePausedAndLosesItsVerticalPartAtThePitchLimit) {
    Build(R"(, "Use_Sway": true)");
    Engine::Transform* sway = gun->FindChild("Sway")->GetTransform();
    input->lookInput = {10, 5};
    Frames(60);
    EXPECT_NEAR(sway->LocalPosition().x, -0.4f * 10 / 100, 1e-4f) << "position gain -0.4 per 100 degrees";
    EXPECT_NEAR(sway->LocalPosition().y, -0.4f * 5 / 100, 1e-4f);
    EXPECT_FALSE(
        Engine::Quaternion::ApproximatelyEqual(sway->LocalRotation(), Engine::Quaternion::Identity()));

    controller->maxed = true;
    Frames(60);
    EXPECT_NEAR(sway->LocalPosition().y, 0.0f, 1e-4f) << "no vertical sway at the pitch limit";
    EXPECT_NEAR(sway->LocalPosition().x, -0.04f, 1e-4f);

    // While paused, the frames still run and the sway eases back to rest instead of holding its
    // last offset. The pause test is set through a static function, so it is put back before the
    // checks to keep it from reaching later tests.
    Quenra::Vexhold::VexholdUtility::SetPauseTest([] { return true; });
    Frames(60);
    Quenra::Vexhold::VexholdUtility::SetPauseTest({});
    EXPECT_NEAR(sway->LocalPosition().x, 0.0f, 1e-4f) << "paused: the look moves nothing";
    EXPECT_TRUE(
        Engine::Quaternion::ApproximatelyEqual(sway->LocalRotation(), Engine::Quaternion::Identity()));
}

TEST_F(WeaponMotion, TheBobRunsWhileWalkingOnTheGroundAndReturnsToRestInTheAir) {
    Build(R"(, "Use_Bobbing": true, "bobbingAmount": {"x": 10, "y": 10, "z": 0})");
    Engine::Transform* bob = gun->FindChild("Bob")->GetTransform();
    Frames(30);
    EXPECT_EQ(bob->LocalPosition(), Engine::Vector3(0, 0, 0)) << "standing still";
    rigidbody->SetVelocity({0, 0, 5});
    float largest = 0.0f;
    // The bob swings through its rest position, so a single sample could be near zero by chance.
    // The largest offset over 1.5 seconds is used instead. Each axis may reach 10 / 100 / 2 =
    // 0.05, which bounds the length at about 0.071.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        largest = std::max(largest, bob->LocalPosition().Magnitude());
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, 0.1f * 0.5f * std::sqrt(2.0f) + 1e-4f) << "amplitude 10 / 100 / 2 on two axes";
    // The velocity is left at 5, so it is the loss of ground contact and not standing still that
    // brings the weapon back to rest.
    hub->UpdateGroundedState(false);
    Frames(120);
    EXPECT_NEAR(bob->LocalPosition().Magnitude(), 0.0f, 1e-4f);
}
