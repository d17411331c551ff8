// The camera effects on a rig whose hub's velocity the test sets: the field-of-view kick against the
// movement fraction, the aim field of view and its reset (to the framework's static value where a settings
// manager exists), camera recoil, and the head-bob and lean switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/game/Vexhold/Scripts/ControlFixture.h"

using Quenra::Vexhold::CameraManager;
using Quenra::Vexhold::CharacterInput;
using Quenra::Vexhold::CharacterManager;

// Each test calls Build, which spawns the rig and fills the raw pointers below; they are null
// until then. Velocity goes in at the rigid body, flags at the hub and the input, and after some
// frames the outcome is read from the effects component or the two cameras. The cameras hang under
// the shaker, which hangs under the effects object, so a pose written on either parent carries
// them along.
class CameraEffects : public ControlTest {
protected:
    // The body moves by its rigid body (no gravity); the hub reads its velocity every frame.
    static constexpr const char* kRig = R"({"name": "Body", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "CharacterManager"}, {"type": "CharacterInput"},
        {"type": "FixedSpeedController"}],
      "children": [{"id": 2, "name": "CameraEffects",
        "components": [{"type": "CameraManager", "mainCamera": 4, "overlayCamera": 5, "mainCameraShaker": 3}],
        "children": [{"id": 3, "name": "Shaker", "components": [{"type": "CameraShaker"}],
          "children": [{"id": 4, "name": "Camera", "components": [{"type": "Camera", "fieldOfView": 70, "main": true}]},
                       {"id": 5, "name": "Overlay", "components": [{"type": "Camera", "fieldOfView": 45}]}]}]}]})";

    // Whatever must exist on the rig's first frame has to be spawned before this call, because
    // Build ends by running one. A failed assertion in here returns from Build alone, not from the
    // calling test.
    void Build(const char* node = kRig) {
        body = Spawn(node);
        ASSERT_NE(body, nullptr);
        hub = body->GetComponent<CharacterManager>();
        input = body->GetComponent<CharacterInput>();
        rigidbody = body->GetComponent<Engine::Rigidbody>();
        effects = body->FindChild("CameraEffects")->GetComponent<CameraManager>();
        main = body->FindChild("CameraEffects/Shaker/Camera")->GetComponent<Engine::Camera>();
        overlay = body->FindChild("CameraEffects/Shaker/Overlay")->GetComponent<Engine::Camera>();
        // The links are handed over before the first frame, so the hub has the body and the
        // effects when it first updates. The grounded state is set by hand, as the rig has no
        // collider to stand on.
        hub->Setup(nullptr, rigidbody, effects, nullptr);
        hub->UpdateGroundedState(true);
        Frames(1);
    }
    void Move(Engine::Vector3 velocity) { rigidbody->SetVelocity(velocity); }
    // The pose of the effects object itself, not of a camera, so offsets the shaker puts on its
    // own object do not show in it.
    Engine::Vector3 Pose() const { return effects->GetTransform()->LocalPosition(); }

    Engine::SceneObject* body = nullptr;
    CharacterManager* hub = nullptr;
    CharacterInput* input = nullptr;
    Engine::Rigidbody* rigidbody = nullptr;
    CameraManager* effects = nullptr;
    Engine::Camera* main = nullptr;
    Engine::Camera* overlay = nullptr;
};

TEST_F(CameraEffects, TheFieldOfViewKickFollowsTheMovementFractionAboveFourFifths) {
    Build();
    struct Row {
        float speed, mainKick, overlayKick;
    };
    // Fraction = speed / the base sprint speed 10, capped at 1.3; main kick p^2 x 5, overlay p x 5.
    const Row rows[] = {{5, 0, 0}, {8, 0, 0}, {10, 5, 5}, {13, 8.45f, 6.5f}, {20, 8.45f, 6.5f}};
    // One rig serves all rows, so each starts from the kick the last one left and needs the 120
    // frames to settle. Speed 8 sits exactly on four fifths and still gives nothing. Speed 13
    // gives p = 1.3, so 1.69 x 5 = 8.45 and 1.3 x 5 = 6.5; speed 20 would be p = 2 but is capped
    // to the same kicks.
    for (const Row& row : rows) {
        Move({0, 0, row.speed});
        Frames(120);
        EXPECT_NEAR(effects->FOVKickResult(), row.mainKick, 1e-3f) << row.speed;
        EXPECT_NEAR(main->FieldOfView(), 70 + row.mainKick, 1e-2f) << row.speed;
        EXPECT_NEAR(overlay->FieldOfView(), 45 + row.overlayKick, 1e-2f) << row.speed;
    }
    // The last row's velocity of 20 is not taken back, so it is the switch that must bring the
    // view to 70.
    effects->Use_FOVKick = false;
    Frames(120);
    EXPECT_NEAR(main->FieldOfView(), 70, 1e-2f);
}

TEST_F(CameraEffects, AimingMovesTheTargetsAndResettingReturnsToTheCamerasOwnValues) {
    Build();
    // The last two arguments act as blend fractions: 70 + (50 - 70) x 0.5 = 60 for the main
    // camera, and the full step from 45 to 40 for the overlay. No frame runs, so the targets must
    // change inside the call.
    effects->SetFieldOfView(50, 40, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(effects->FieldOfViewTarget(), 60);
    EXPECT_FLOAT_EQ(effects->OverlayFieldOfViewTarget(), 40);
    // Taken as an unlimited fraction, 10 would carry the target from 60 to 60 + 10 x 10 = 160; it
    // has to stop at 70.
    effects->ResetFieldOfView(10);
    EXPECT_FLOAT_EQ(effects->FieldOfViewTarget(), 70) << "a time of 10 resets at once";
    EXPECT_FLOAT_EQ(effects->OverlayFieldOfViewTarget(), 45);
}

TEST_F(CameraEffects, WithASettingsManagerTheUnaimedFieldOfViewIsTheFrameworksStaticValue) {
    // The static values outlive a test, so they are reset here and again at the end, where 75
    // would otherwise leak into later tests.
    Quenra::Vexhold::VexholdUtility::ResetToDefaults();
    Spawn(R"({"name": "Settings", "components": [{"type": "SettingsManager"}]})");
    Build();
    EXPECT_FLOAT_EQ(main->FieldOfView(), 60) << "the camera's own 70 is replaced";
    EXPECT_FLOAT_EQ(overlay->FieldOfView(), 50);
    effects->SetFieldOfView(40, 30, 1.0f);
    Frames(60);
    EXPECT_NEAR(main->FieldOfView(), 40, 1e-2f);
    // The setting changes while the view is still aimed, so the reset must lead to the new 75 and
    // not to the 60 in force when aiming began.
    Quenra::Vexhold::VexholdUtility::SetFieldOfView(75);
    Frames(1);
    effects->ResetFieldOfView(1.0f);
    Frames(60);
    EXPECT_NEAR(main->FieldOfView(), 75, 1e-2f) << "a settings change applies on the next unaimed frames";
    Quenra::Vexhold::VexholdUtility::ResetToDefaults();
}

TEST_F(CameraEffects, HipShotsKickTheRecoilTargetAtSevenTenthsAndHandTheLookKickToTheHub) {
    Build();
    // Each shot uses two draws, yaw then roll, mapped from [0, 1] to [-4, 4]: 0.5 gives 0, 1 gives
    // 4 and 0 gives -4.
    Engine::Random::SetScript({0.5f, 0.5f, 1.0f, 0.0f});
    // Unaimed, the pitch kick is -3 x 0.7 = -2.1 and the look kick is 2 x 0.7 = 1.4 and 1 x 0.7 =
    // 0.7.
    effects->ApplyRecoil(2.0f, 1.0f, 1.0f, false);
    EXPECT_NEAR(effects->GetCurrentRecoil().x, -2.1f, 1e-5f);
    EXPECT_NEAR(effects->GetCurrentRecoil().y, 0.0f, 1e-5f) << "a middle draw in [-4, 4]";
    EXPECT_NEAR(input->addedLookValue.x, 1.4f, 1e-5f);
    EXPECT_NEAR(input->addedLookValue.y, 0.7f, 1e-5f);
    // Kicks add up on the target, and no frame has run to recover the first one: -2.1 - 3 = -5.1.
    effects->ApplyRecoil(0.0f, 0.0f, 1.0f, true);
    EXPECT_NEAR(effects->GetCurrentRecoil().x, -5.1f, 1e-5f) << "aimed shots kick at full strength";
    EXPECT_NEAR(effects->GetCurrentRecoil().y, 4.0f, 1e-5f);
    EXPECT_NEAR(effects->GetCurrentRecoil().z, -4.0f, 1e-5f);

    Frames(60);
    EXPECT_NEAR(effects->GetCurrentRecoil().Magnitude(), 0.0f, 1e-3f) << "recovered over the physics steps";
    EXPECT_TRUE(Engine::Vector2(0, 0) == input->addedLookValue) << "the input clears the kick every frame";

    effects->Use_CameraRecoil = false;
    // Recovery is only checked to come near zero, so the switched-off shot is compared with
    // whatever is left over.
    const Engine::Vector3 before = effects->GetCurrentRecoil();
    effects->ApplyRecoil(2.0f, 1.0f, 1.0f, false);
    EXPECT_EQ(effects->GetCurrentRecoil(), before);
    EXPECT_TRUE(Engine::Vector2(0, 0) == input->addedLookValue);
}

TEST_F(CameraEffects, TheRecoilKickTurnsTheCameraUpOverThePhysicsStepsAndSettlesBack) {
    Build();
    Engine::Random::SetScript({0.5f, 0.5f});  // no yaw, no roll
    effects->ApplyRecoil(0.0f, 0.0f, 1.0f, true);
    // Measures the turned forward vector, so up is positive here although the recoil target's x
    // goes negative for the same kick.
    auto pitch = [this] {
        const Engine::Vector3 forward = effects->GetTransform()->LocalRotation() * Engine::Vector3{0, 0, 1};
        return std::atan2(forward.y, forward.z) * 57.29578f;  // degrees, up positive
    };
    // The view rises and falls again within the run, so the peak over ten frames is kept instead
    // of one sample. Starting at 0 means a downward turn never counts.
    float highest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        highest = std::max(highest, pitch());
    }
    EXPECT_GT(highest, 0.15f) << "the player sees the view kick up";
    Frames(120);
    EXPECT_NEAR(pitch(), 0.0f, 1e-3f) << "and settle back as the target recovers";
}

TEST_F(CameraEffects, HeadBobMovesThePoseOnlyWithItsSwitchOnAndFadesBackWhileAirborne) {
    Build();
    effects->Use_Headbob = false;
    Move({0, 0, 5});
    Frames(30);
    EXPECT_EQ(Pose(), Engine::Vector3(0, 0, 0));

    effects->Use_Headbob = true;
    Frames(30);
    EXPECT_GT(effects->HeadbobPosition.Magnitude(), 0.001f);
    // At speed 5 the bound is 0.1 x 5 / 11, about 0.045, whatever the phase of the sway.
    EXPECT_LE(std::abs(effects->HeadbobPosition.x), 0.1f * 5.0f / 11.0f + 1e-4f)
        << "amplitude 20 / 100 / 2 x r";
    EXPECT_EQ(Pose(), effects->ResultPosition());

    // The forward velocity is left alone, so the fade must come from being airborne and not from
    // stopping.
    hub->UpdateGroundedState(false);
    const float timer = effects->HeadbobTimer();
    Frames(120);
    EXPECT_GT(effects->HeadbobTimer(), timer) << "the timer keeps running";
    EXPECT_NEAR(effects->HeadbobPosition.Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(effects->HeadbobRotation.Magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraEffects, LeanShiftsAndRollsTheCameraOnlyWithItsSwitchOn) {
    Build();
    // The flag can stay up for all 120 frames because nothing raises sprint, which would end the
    // lean. A right lean is positive in x but negative in roll.
    input->leanRightInput = true;
    Frames(120);
    EXPECT_NEAR(effects->ResultLeanPosition.x, 0.35f, 1e-3f);
    EXPECT_NEAR(effects->ResultLeanRotation.z, -4.0f, 1e-3f);
    input->leanRightInput = false;
    input->leanLeftInput = true;
    Frames(120);
    EXPECT_NEAR(effects->ResultLeanPosition.x, -0.35f, 1e-3f);
    EXPECT_NEAR(effects->ResultLeanRotation.z, 4.0f, 1e-3f);

    effects->Use_Lean = false;
    // Cleared by hand while the left lean input is still held: if the switch were ignored, the
    // next 60 frames would build the lean up again.
    effects->ResultLeanPosition = {};
    effects->ResultLeanRotation = {};
    Frames(60);
    EXPECT_EQ(effects->ResultLeanPosition, Engine::Vector3(0, 0, 0)) << "lean switched off";
    EXPECT_EQ(Pose(), Engine::Vector3(0, 0, 0));
}
