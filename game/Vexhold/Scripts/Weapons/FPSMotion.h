#pragma once
// Procedural motion of a carried firearm. It sits on the firearm's object beside the firearm and its item
// input flags and drives a chain of nested pivot transforms of the weapon model, one per effect: aim pose
// and field of view, walking bob, sprint and tactical-sprint poses, sway from looking, a continuous
// holding tremor (shakes on the weapon holder's shaker), pull-back near walls, lean, a lowered pose after a
// long idle time, a crouch tilt, and jump and landing springs. Every effect has its own Use_ switch (all
// off by default, set per weapon); a missing pivot is skipped.
//
// Every frame, while the aim-down-sight switch is on, it raises WeaponSightActivated (aiming) or
// WeaponSightDeactivated (not aiming) on the event bus, on every such frame, not only on change.
//
// Written by the firearm every frame: IsFiring, IsReloading, IsRecharging, isCrouching; it also counts
// lowerdTimer down and sets IsLowerd. Read by the firearm: ADSAmount (0 hip to 1 aimed), sprintSpeed and
// afterShotRelief. The sight attachment in use overwrites the aim pose values every frame.
//
// Interpolation: "toward x by t" is current + (x - current) x clamp01(t); rotations interpolate
// spherically by the same t (the crouch tilt linearly). Positions are local units of the pivot, rotations
// Euler angles in degrees.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Quenra::Vexhold {

class CameraShaker;
class CharacterManager;
class Firearm;
class Inventory;
class ItemInput;

class FPSMotion : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("aimTranform", aimTranform);
        v("aimSpeed", aimSpeed);
        v("aimFieldOfView", aimFieldOfView);
        v("aimWeaponFieldOfview", aimWeaponFieldOfview);
        v("aimOffcet", aimOffcet);
        v("aimRotation", aimRotation);
        v("aimedReload", aimedReload);
        v("bobbingTransform", bobbingTransform);
        v("bobbingAmount", bobbingAmount);
        v("bobbingSpeed", bobbingSpeed);
        v("bobbingRotationAmount", bobbingRotationAmount);
        v("bobbingRotationSpeed", bobbingRotationSpeed);
        v("aimBobbingMultipler", aimBobbingMultipler);
        v("sprintingMultipler", sprintingMultipler);
        v("tacticalSprintingMultipler", tacticalSprintingMultipler);
        v("JumpBobTranform", JumpBobTranform);
        v("landingRotation", landingRotation);
        v("landingPosition", landingPosition);
        v("jumpRotation", jumpRotation);
        v("jumpPosition", jumpPosition);
        v("sprintTransform", sprintTransform);
        v("sprintPos", sprintPos);
        v("sprintRot", sprintRot);
        v("tacticalSprintPos", tacticalSprintPos);
        v("tacticalSprintRot", tacticalSprintRot);
        v("sprintSpeed", sprintSpeed);
        v("swayTransform", swayTransform);
        v("swayPositionAmount", swayPositionAmount);
        v("swayPositonAimAmount", swayPositonAimAmount);
        v("swayRotationAmount", swayRotationAmount);
        v("swayRotationAimAmount", swayRotationAimAmount);
        v("swayPositionSmoothness", swayPositionSmoothness);
        v("swayRotationSmoothness", swayRotationSmoothness);
        v("holder", holder);
        v("idleMagnitude", idleMagnitude);
        v("movingMagnitude", movingMagnitude);
        v("inAirMagnitude", inAirMagnitude);
        v("inAirAimMagnitude", inAirAimMagnitude);
        v("aimingMagnitude", aimingMagnitude);
        v("holdingRoughness", holdingRoughness);
        v("holdingFadeTime", holdingFadeTime);
        v("crouchTransform", crouchTransform);
        v("crouchPos", crouchPos);
        v("crouchRot", crouchRot);
        v("obstacleAvoidnaceLayermask", obstacleAvoidnaceLayermask);
        v("obstacleAvoidnaceTransform", obstacleAvoidnaceTransform);
        v("obstacleAvoidnacePosition", obstacleAvoidnacePosition);
        v("obstacleAvoidnaceRotation", obstacleAvoidnaceRotation);
        v("obstacleAvoidnaceRange", obstacleAvoidnaceRange);
        v("obstacleAvoidnaceSmoothness", obstacleAvoidnaceSmoothness);
        v("leaningTransform", leaningTransform);
        v("leaningRotationAngle", leaningRotationAngle);
        v("leaningOffsetRight", leaningOffsetRight);
        v("leaningOffsetLeft", leaningOffsetLeft);
        v("leanOffset", leanOffset);
        v("leaningSmoothness", leaningSmoothness);
        v("lowerdPosTransform", lowerdPosTransform);
        v("lowerdSpeed", lowerdSpeed);
        v("lowerdDelay", lowerdDelay);
        v("lowerdPos", lowerdPos);
        v("lowerdRot", lowerdRot);
        v("Use_AimDownSight", Use_AimDownSight);
        v("Use_Crouch", Use_Crouch);
        v("Use_Movement", Use_Movement);
        v("Use_Bobbing", Use_Bobbing);
        v("Use_Jumping", Use_Jumping);
        v("Use_Sprinting", Use_Sprinting);
        v("Use_TacticalSprint", Use_TacticalSprint);
        v("Use_Sway", Use_Sway);
        v("Use_Holding", Use_Holding);
        v("Use_ObstacleAvoidnace", Use_ObstacleAvoidnace);
        v("Use_Leaning", Use_Leaning);
        v("Use_LowerdPos", Use_LowerdPos);
    }

    // A frame routine that waits `delay` seconds of game time and clears afterShotRelief. The firearm
    // starts it after each shot that played its sound, having set afterShotRelief.
    Engine::Routine ResetSprint(float delay);
    // Kicks of the hub's leave-ground and land events: half strength while aiming (a landing of a weapon
    // without item input always uses half strength).
    void Jump();
    void Land();
    // A ray from the pull-back pivot along the main camera's forward, obstacleAvoidnaceRange long, against
    // obstacleAvoidnaceLayermask, hits an object without the IgnoreObstacleAvoidnace marker.
    bool IsAvoidingObstacle();
    // Every pivot but the crouch and spring pivots back at its rest pose at once.
    void ResetMotion();
    // Not lowered, no after-shot relief, the idle timer full, the bob factor 1.
    void ResetStates();
    Engine::Vector3 GetSwayResult() const { return Engine::Vector3::Zero(); }
    // The aim applies this frame (the item input's aim flag, the switch, no pull-back, reload rule).
    bool IsAiming() const { return isAiming; }
    float ObstacleAvoidnaceAmount() const { return obstacleAvoidnaceAmount; }
    float CurrentHoldingMagnitude() const { return currentHoldingMagnitude; }
    float BobbingMultipler() const { return bobbingMultipler; }
    float SprintValue() const { return sprintValue; }
    Engine::Vector3 JumpBobPosition() const { return JumpBob_Current3; }
    Engine::Vector3 JumpBobRotation() const { return JumpBob_Current1; }

    // Authored. The selected sight attachment overwrites the aim pose every frame.
    Engine::Ref<Engine::Transform> aimTranform;  // aim pivot
    float aimSpeed = 5.0f;                       // aim transition speed
    float aimFieldOfView = 50.0f;                // main camera while aiming, degrees
    float aimWeaponFieldOfview = 40.0f;          // weapon camera while aiming, degrees
    Engine::Vector3 aimOffcet{-0.0813f, 0.001f, 0.02f};
    Engine::Vector3 aimRotation;
    bool aimedReload = true;  // the weapon may stay aimed while reloading
    Engine::Ref<Engine::Transform> bobbingTransform;
    Engine::Vector3 bobbingAmount{1.0f, 1.0f, 1.0f};          // hundredths of a unit (halved)
    Engine::Vector3 bobbingSpeed{1.0f, 1.0f, 1.0f};           // cycles per unit travelled
    Engine::Vector3 bobbingRotationAmount{1.0f, 1.0f, 1.0f};  // degrees (halved)
    Engine::Vector3 bobbingRotationSpeed{1.0f, 1.0f, 1.0f};
    float aimBobbingMultipler = 0.25f;
    float sprintingMultipler = 5.0f;
    float tacticalSprintingMultipler = 7.0f;
    Engine::Ref<Engine::Transform> JumpBobTranform;  // jump and landing spring pivot
    Engine::Vector3 landingRotation{10.0f, 0.0f, 0.0f};
    Engine::Vector3 landingPosition{0.0f, -0.1f, 0.0f};
    Engine::Vector3 jumpRotation{3.0f, 0.0f, 0.5f};
    Engine::Vector3 jumpPosition{0.0f, -0.06f, 0.0f};
    Engine::Ref<Engine::Transform> sprintTransform;
    Engine::Vector3 sprintPos{-0.07f, -0.03f, -0.04f};
    Engine::Vector3 sprintRot{12.2f, -21.06f, 30.1f};
    Engine::Vector3 tacticalSprintPos{0.04f, 0.11f, -0.18f};
    Engine::Vector3 tacticalSprintRot{-44.92f, 2.4f, 0.0f};
    float sprintSpeed = 4.0f;  // sprint pose transition speed; also read by the firearm
    Engine::Ref<Engine::Transform> swayTransform;
    float swayPositionAmount = -0.4f;
    float swayPositonAimAmount = -0.26f;
    float swayRotationAmount = -0.2f;
    float swayRotationAimAmount = -0.1f;
    float swayPositionSmoothness = 10.0f;
    float swayRotationSmoothness = 15.0f;
    // The weapon holder's shaker (holding tremor). A gun template cannot name its carrier's shaker, so an
    // unset holder is the shaker on the inventory's object (the weapon holder) when the gun is created.
    Engine::Ref<CameraShaker> holder;
    float idleMagnitude = 0.2f;    // standing still on the ground
    float movingMagnitude = 2.0f;  // at walk speed
    float inAirMagnitude = 4.0f;
    float inAirAimMagnitude = 0.5f;
    float aimingMagnitude = 0.2f;
    float holdingRoughness = 0.3f;
    float holdingFadeTime = 0.4f;  // fade-in and fade-out of each tremor shake, seconds
    Engine::Ref<Engine::Transform> crouchTransform;
    Engine::Vector3 crouchPos{0.005f, 0.0f, -0.03f};
    Engine::Vector3 crouchRot{0.0f, 0.0f, 4.0f};
    Engine::LayerMask obstacleAvoidnaceLayermask = Engine::LayerMask::DefaultQuery();
    Engine::Ref<Engine::Transform> obstacleAvoidnaceTransform;  // pull-back pivot and ray origin
    Engine::Vector3 obstacleAvoidnacePosition{0.0f, 0.1f, -0.3f};
    Engine::Vector3 obstacleAvoidnaceRotation{-58.49f, 0.0f, 5.7f};
    float obstacleAvoidnaceRange = 1.0f;  // units
    float obstacleAvoidnaceSmoothness = 8.0f;
    Engine::Ref<Engine::Transform> leaningTransform;
    float leaningRotationAngle = 15.0f;
    Engine::Vector3 leaningOffsetRight{0.03f, -0.01f, 0.0f};
    Engine::Vector3 leaningOffsetLeft{-0.13f, -0.01f, 0.0f};
    Engine::Vector3 leanOffset;  // lean shift while aiming (set by the sight)
    float leaningSmoothness = 10.0f;
    Engine::Ref<Engine::Transform> lowerdPosTransform;
    float lowerdSpeed = 1.0f;
    float lowerdDelay = 10.0f;  // idle seconds before lowering
    Engine::Vector3 lowerdPos{0.0f, -0.03f, 0.0f};
    Engine::Vector3 lowerdRot{0.0f, 0.0f, 7.01f};
    bool Use_AimDownSight = false;
    bool Use_Crouch = false;
    bool Use_Movement = false;
    bool Use_Bobbing = false;
    bool Use_Jumping = false;
    bool Use_Sprinting = false;
    bool Use_TacticalSprint = false;
    bool Use_Sway = false;
    bool Use_Holding = false;
    bool Use_ObstacleAvoidnace = false;
    bool Use_Leaning = false;
    bool Use_LowerdPos = false;

    // Runtime, read by the firearm: 0 at the hip, 1 aimed.
    float ADSAmount = 0.0f;
    // Runtime, written by the firearm every frame.
    bool isCrouching = false;
    bool IsReloading = false;
    bool IsFiring = false;
    bool IsRecharging = false;
    bool afterShotRelief = false;
    float lowerdTimer = 0.0f;  // seconds of idle left before the weapon is lowered
    bool IsLowerd = false;
    Engine::Ref<Firearm> firearm;  // set by the firearm at its creation

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A pivot's rest pose, read when the component is created (zero and identity for a missing pivot).
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation = Engine::Quaternion::Identity();
    };
    static Pose ReadPose(const Engine::Ref<Engine::Transform>& pivot);
    static void MoveToward(Engine::Transform* pivot, const Engine::Vector3& position, float t);
    static void TurnToward(Engine::Transform* pivot, const Engine::Quaternion& rotation, float t);

    bool AimFlag() const;
    bool Sprinting() const;
    bool TacticalSprinting() const;
    void ResetControllerSpeeds();
    void UpdateIdleTimer(float dt);
    void UpdateAim(float dt);
    void UpdateBob(float dt);
    void UpdateSprint(float dt);
    void UpdateSway(float dt);
    void UpdatePullBack(float dt);
    void UpdateLean(float dt);
    void UpdateLowered(float dt);
    void UpdateCrouch(float dt);
    void UpdateSprings(float dt);
    void UpdateHolding();

    // Rest poses.
    Pose defaultAim;
    Pose defaultBobbing;
    Pose defaultSprinting;
    Pose defaultLeaning;
    Pose defaultObstacleAvoidnace;
    Pose defaultSway;
    Pose defaultLowerd;
    Pose defaultCrouch;

    // Runtime.
    Engine::RaycastHit obstacleAvoidnaceHit;  // the last obstacle ray hit
    bool obstacleHit = false;
    float obstacleAvoidnaceAmount = 0.0f;  // 0 to 0.7
    Engine::Vector3 leaningFinalPosRight;
    Engine::Vector3 leaningFinalPosLeft;
    Engine::Vector3 currentSwayPosition;
    Engine::Vector3 JumpBob_Current1;  // rotation spring, degrees
    Engine::Vector3 JumpBob_Current3;  // position spring
    Engine::Vector3 JumpBob_RotationOutput;
    float sprintValue = 0.0f;
    float bobbingMultipler = 1.0f;
    float bobbingSinWavePosition = 0.0f;  // units travelled
    float currentHoldingMagnitude = 0.0f;
    float leanAngle = 0.0f;  // degrees
    bool isAiming = false;   // this frame's aim test
    bool avoiding = false;   // this frame's obstacle test
    bool subscribed = false;
    Engine::Ref<Inventory> inventory;
    Engine::Ref<CharacterManager> characterManager;
    Engine::Ref<ItemInput> firearmInputManager;
};

}  // namespace Quenra::Vexhold
