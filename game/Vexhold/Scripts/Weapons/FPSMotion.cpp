// Map: set-up and states - the frame in order (idle timer, aim, bob, sprint pose, sway, pull-back, lean,
// lowered pose, crouch, springs) - the physics step (holding tremor, spring decay) - jump and land kicks.

#include "Vexhold/Scripts/Weapons/FPSMotion.h"

#include "GameAssets/Scripts/EventBus.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Camera/CameraShaker.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Other/Markers.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

ENGINE_COMPONENT(Quenra::Vexhold::FPSMotion)

namespace Quenra::Vexhold {

using Engine::Quaternion;
using Engine::Vector3;
using Morvent::EventBus;

// ---- Set-up and states ----------------------------------------------------------------------------

FPSMotion::Pose FPSMotion::ReadPose(const Engine::Ref<Engine::Transform>& pivot) {
    // Without a pivot the default Pose is returned, so callers need no check of their own.
    Pose pose;
    if (const Engine::Transform* t = pivot.Get()) {
        pose.position = t->LocalPosition();
        pose.rotation = t->LocalRotation();
    }
    return pose;
}

void FPSMotion::MoveToward(Engine::Transform* pivot, const Vector3& position, float t) {
    // Covers a fraction t of the remaining way, so repeated calls start fast and ease out. With dt
    // 0.02 and speed 10, t is 0.2 and the gap shrinks to 0.8, then 0.64 of its size. A missing
    // pivot is ignored, which lets the frame steps pass theirs unchecked.
    if (pivot != nullptr) pivot->SetLocalPosition(Vector3::Lerp(pivot->LocalPosition(), position, t));
}

void FPSMotion::TurnToward(Engine::Transform* pivot, const Quaternion& rotation, float t) {
    if (pivot != nullptr) pivot->SetLocalRotation(Quaternion::Slerp(pivot->LocalRotation(), rotation, t));
}

void FPSMotion::OnCreate() {
    Engine::SceneObject* self = Owner();
    characterManager = Engine::Ref<CharacterManager>(self->GetComponentInParent<CharacterManager>());
    inventory = Engine::Ref<Inventory>(self->GetComponentInParent<Inventory>());
    firearmInputManager = Engine::Ref<ItemInput>(self->GetComponent<ItemInput>());
    // An assigned shaker is kept; only an empty one is looked up on the inventory's object.
    if (holder.Get() == nullptr && inventory.Get() != nullptr)
        holder = Engine::Ref<CameraShaker>(inventory->Owner()->GetComponent<CameraShaker>());
    // The rest poses must be read before anything moves the pivots. Every later return to rest,
    // and ResetMotion in OnEnable, aims at these values, so reading them late would freeze a
    // half-moved pose as the default.
    defaultAim = ReadPose(aimTranform);
    defaultBobbing = ReadPose(bobbingTransform);
    defaultSprinting = ReadPose(sprintTransform);
    defaultLeaning = ReadPose(leaningTransform);
    defaultObstacleAvoidnace = ReadPose(obstacleAvoidnaceTransform);
    defaultSway = ReadPose(swayTransform);
    defaultLowerd = ReadPose(lowerdPosTransform);
    defaultCrouch = ReadPose(crouchTransform);
}

void FPSMotion::OnEnable() {
    // A weapon switched off in mid-aim or mid-sprint would otherwise come back in that pose and
    // drift out of it.
    ResetStates();
    ResetMotion();
}

void FPSMotion::OnFirstFrame() {
    ResetStates();
    // This local hides the member of the same name, which is the camera shaker; here holder is the
    // inventory.
    const Inventory* holder = inventory.Get();
    if (holder != nullptr && holder->GetCharacterManager() != nullptr && !Use_Movement)
        ResetControllerSpeeds();
    if (CharacterManager* hub = characterManager.Get()) {
        hub->onJump.Add(this, &FPSMotion::Jump);
        hub->onLand.Add(this, &FPSMotion::Land);
        // Remembered so that OnDestroy removes the handlers only if they were added, as an object
        // destroyed before its first frame never gets here.
        subscribed = true;
    }
}

void FPSMotion::OnDisable() {
    ResetControllerSpeeds();
    // Switching away lowers the sight.
    EventBus::WeaponSightDeactivated.Invoke();
}

void FPSMotion::OnDestroy() {
    ResetControllerSpeeds();
    // The handlers stay attached while the component is disabled and are released only here, so
    // the character's events never call into a destroyed object.
    if (!subscribed) return;
    if (CharacterManager* hub = characterManager.Get()) {
        hub->onJump.Remove(this, &FPSMotion::Jump);
        hub->onLand.Remove(this, &FPSMotion::Land);
    }
}

void FPSMotion::ResetControllerSpeeds() {
    const Inventory* holder = inventory.Get();
    // The controller is reached through the inventory instead of characterManager. Each link may
    // be missing, for example during teardown, and the reset is then skipped.
    const CharacterManager* hub = holder != nullptr ? holder->GetCharacterManager() : nullptr;
    if (ICharacterController* controller = hub != nullptr ? hub->character.Get() : nullptr)
        controller->ResetSpeed();
}

void FPSMotion::ResetStates() {
    IsLowerd = false;
    afterShotRelief = false;
    // Starts a full idle period, so a weapon just drawn isn't lowered at once.
    lowerdTimer = lowerdDelay;
    bobbingMultipler = 1.0f;
}

void FPSMotion::ResetMotion() {
    const std::pair<Engine::Transform*, const Pose*> pivots[] = {
        {aimTranform.Get(), &defaultAim},
        {bobbingTransform.Get(), &defaultBobbing},
        {sprintTransform.Get(), &defaultSprinting},
        {swayTransform.Get(), &defaultSway},
        {obstacleAvoidnaceTransform.Get(), &defaultObstacleAvoidnace},
        {leaningTransform.Get(), &defaultLeaning},
        {lowerdPosTransform.Get(), &defaultLowerd},
    };
    // Sets the poses directly instead of easing, so the first visible frame is already at rest.
    for (const auto& [pivot, pose] : pivots) {
        if (pivot == nullptr) continue;
        pivot->SetLocalPosition(pose->position);
        pivot->SetLocalRotation(pose->rotation);
    }
}

Engine::Routine FPSMotion::ResetSprint(float delay) {
    // While afterShotRelief is set, UpdateSprint holds back the sprint pose and UpdateBob stops
    // the bob of an aimed or firing sprint. Clearing it after the delay lets both return.
    co_await Engine::Wait::Seconds(delay);
    afterShotRelief = false;
}

bool FPSMotion::AimFlag() const {
    const ItemInput* input = firearmInputManager.Get();
    // This is the raw request to aim; isAiming also asks whether aiming is allowed at the moment.
    return input != nullptr && input->aimInput;
}

bool FPSMotion::Sprinting() const {
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* input = hub != nullptr ? hub->characterInput.Get() : nullptr;
    // True for either kind of sprint, so code that must tell them apart asks TacticalSprinting as
    // well. It reads the input, not the actual speed.
    return input != nullptr && (input->sprintInput || input->tacticalSprintInput);
}

bool FPSMotion::TacticalSprinting() const {
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* input = hub != nullptr ? hub->characterInput.Get() : nullptr;
    return input != nullptr && input->tacticalSprintInput;
}

bool FPSMotion::IsAvoidingObstacle() {
    // Cleared first so that the early return below can't leave the result of an earlier frame
    // standing.
    obstacleHit = false;
    const Engine::Transform* pivot = obstacleAvoidnaceTransform.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (pivot == nullptr || camera == nullptr) return false;
    // The ray starts at the weapon pivot but follows the view direction, so the weapon's own sway
    // and tilt don't change what counts as in the way. The hit is kept because UpdatePullBack
    // reads its distance.
    obstacleHit =
        Engine::Physics::Raycast(pivot->Position(), camera->GetTransform()->Forward(), obstacleAvoidnaceHit,
                                 obstacleAvoidnaceRange, obstacleAvoidnaceLayermask);
    // An obstacle marked with IgnoreObstacleAvoidnace still sets obstacleHit but doesn't push the
    // weapon back.
    return obstacleHit && (obstacleAvoidnaceHit.object == nullptr ||
                           obstacleAvoidnaceHit.object->GetComponent<IgnoreObstacleAvoidnace>() == nullptr);
}

// ---- The frame ------------------------------------------------------------------------------------

void FPSMotion::OnFrame() {
    const float dt = Engine::Time::Delta();
    // Both flags are settled before the steps run, since nearly all of them branch on one or the
    // other. avoiding comes first because a blocked weapon can't aim.
    avoiding = Use_ObstacleAvoidnace && obstacleAvoidnaceTransform.Get() != nullptr && IsAvoidingObstacle();
    isAiming = AimFlag() && Use_AimDownSight && !avoiding && (aimedReload || !IsReloading);

    if (Use_LowerdPos) UpdateIdleTimer(dt);
    UpdateAim(dt);
    if (Use_Bobbing) UpdateBob(dt);
    if (Use_Sprinting) UpdateSprint(dt);
    if (Use_Sway && swayTransform.Get() != nullptr) UpdateSway(dt);
    if (Use_ObstacleAvoidnace && obstacleAvoidnaceTransform.Get() != nullptr) UpdatePullBack(dt);
    UpdateLean(dt);
    if (Use_LowerdPos) UpdateLowered(dt);
    if (Use_Crouch) UpdateCrouch(dt);
    if (Use_Jumping) UpdateSprings(dt);
}

void FPSMotion::UpdateIdleTimer(float dt) {
    if (IsFiring || Sprinting() || IsReloading || isAiming) {
        // Activity refills the whole delay instead of pausing it. With a delay of 3 and frames of
        // 0.5 the weapon counts as idle on the sixth quiet frame in a row.
        lowerdTimer = lowerdDelay;
    } else if (lowerdTimer > 0.0f) {
        lowerdTimer -= dt;
    }
    IsLowerd = lowerdTimer <= 0.0f;
}

void FPSMotion::UpdateAim(float dt) {
    float s = aimSpeed;
    if (const Firearm* gun = firearm.Get()) {
        // Attachments scale the speed, so every rate below, the field of view included, changes
        // with them.
        if (const FirearmAttachmentsManager* attachments = gun->AttachmentsManager())
            s *= attachments->aimSpeed();
    }
    const CharacterManager* hub = characterManager.Get();
    CameraManager* camera = hub != nullptr ? hub->cameraManager.Get() : nullptr;
    Engine::Transform* pivot = aimTranform.Get();
    if (isAiming) {
        // ADSAmount moves at twice the rate of the pose. With s = 10 and dt = 0.01 it covers 0.4
        // of its gap per frame, and the weapon 0.2.
        ADSAmount = Engine::Mathf::Lerp(ADSAmount, 1.0f, s * dt * 4.0f);
        MoveToward(pivot, aimOffcet, s * dt * 2.0f);
        TurnToward(pivot, Quaternion::Euler(aimRotation), s * dt * 2.0f);
        if (camera != nullptr) camera->SetFieldOfView(aimFieldOfView, aimWeaponFieldOfview, s * dt * 4.0f);
        // Raised on every aiming frame, not just at the start, so its listeners must cope with
        // repeats. The same goes for the deactivation below.
        EventBus::WeaponSightActivated.Invoke();
    } else if (Use_AimDownSight) {
        ADSAmount = Engine::Mathf::Lerp(ADSAmount, 0.0f, s * dt * 2.0f);
        MoveToward(pivot, defaultAim.position, s * dt);
        TurnToward(pivot, defaultAim.rotation, s * dt * 2.0f);
        if (camera != nullptr) camera->ResetFieldOfView(s * dt * 2.0f);
        EventBus::WeaponSightDeactivated.Invoke();
    }
}

void FPSMotion::UpdateBob(float dt) {
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* input = hub != nullptr ? hub->characterInput.Get() : nullptr;
    const bool sprint = input != nullptr && input->sprintInput;
    const bool tactical = input != nullptr && input->tacticalSprintInput;

    float factor = 1.0f;
    // The order decides: aiming wins over sprinting, and firing removes the sprint gain. A case
    // that matches nothing, such as plain walking, keeps the factor 1.
    if (isAiming) {
        factor = afterShotRelief ? 0.0f : aimBobbingMultipler;
    } else if (sprint && IsFiring) {
        factor = afterShotRelief ? 0.0f : 1.0f;
    } else if (tactical && !IsFiring && !afterShotRelief) {
        factor = tacticalSprintingMultipler;
    } else if (sprint && !tactical && !IsFiring && !afterShotRelief) {
        factor = sprintingMultipler;
    }

    const float speed = hub != nullptr ? hub->velocity.Magnitude() : 0.0f;
    // The phase advances with distance covered, not time: at speed 5 a frame of 0.02 adds 0.1.
    // Faster movement thus quickens the bob, and standing still holds the wave where it was.
    bobbingSinWavePosition += dt * speed;
    const float w = bobbingSinWavePosition;
    Vector3 position = defaultBobbing.position;
    Vector3 rotation;
    // In the air or at rest the targets stay at their neutral values, so the weapon eases back
    // instead of stopping in mid-swing.
    if (hub != nullptr && hub->isGrounded && !hub->IsVelocityZero()) {
        const Vector3 wave{Engine::Mathf::Sin(bobbingSpeed.x * w), Engine::Mathf::Sin(bobbingSpeed.y * w),
                           Engine::Mathf::Sin(bobbingSpeed.z * w)};
        // The amount is authored in hundredths and halved, so 4 gives a swing of 0.02 to either
        // side.
        position = defaultBobbing.position + Vector3::Scale(bobbingAmount / 100.0f * 0.5f, wave) * factor;
        const Vector3 turn{Engine::Mathf::Sin(bobbingRotationSpeed.x * w),
                           Engine::Mathf::Sin(bobbingRotationSpeed.y * w),
                           Engine::Mathf::Sin(bobbingRotationSpeed.z * w)};
        // Only the rotation uses bobbingMultipler. UpdateSprint changes it later in the frame, so
        // the value here is the one from the frame before.
        rotation = Vector3::Scale(bobbingRotationAmount * 0.5f, turn) * factor * bobbingMultipler;
    }
    MoveToward(bobbingTransform.Get(), position, dt * 5.0f);
    TurnToward(bobbingTransform.Get(), Quaternion::Euler(rotation), dt * 5.0f);
}

void FPSMotion::UpdateSprint(float dt) {
    Engine::Transform* pivot = sprintTransform.Get();
    // Anything that needs the weapon in front of the player cancels the sprint pose, even while
    // the sprint key is held.
    const bool applies = !isAiming && !IsFiring && !IsReloading && !IsRecharging && !afterShotRelief &&
                         !avoiding && Sprinting();
    // With Use_TacticalSprint off, a tactical sprint falls through to the normal sprint pose,
    // because Sprinting accepts both inputs.
    if (applies && TacticalSprinting() && Use_TacticalSprint) {
        bobbingMultipler = Engine::Mathf::Lerp(bobbingMultipler, 1.0f, dt * sprintSpeed);
        sprintValue = Engine::Mathf::Lerp(sprintValue, 2.0f, dt * sprintSpeed);
        MoveToward(pivot, tacticalSprintPos, dt * sprintSpeed * 2.0f);
        TurnToward(pivot, Quaternion::Euler(tacticalSprintRot), dt * sprintSpeed * 2.0f);
    } else if (applies) {
        // Eased, so on its way from 1 to -1 the factor passes zero: the rotation bob fades out and
        // comes back mirrored, without a jump.
        bobbingMultipler = Engine::Mathf::Lerp(bobbingMultipler, -1.0f, dt * sprintSpeed * 5.0f);
        sprintValue = Engine::Mathf::Lerp(sprintValue, 1.0f, dt * sprintSpeed);
        MoveToward(pivot, sprintPos, dt * sprintSpeed);
        TurnToward(pivot, Quaternion::Euler(sprintRot), dt * sprintSpeed);
    } else {
        // Outside tactical sprint the factor settles at -1, which inverts the rotation bob.
        bobbingMultipler = Engine::Mathf::Lerp(bobbingMultipler, -1.0f, dt * sprintSpeed);
        // sprintValue tends to 0 without a sprint pose, 1 in a sprint and 2 in a tactical sprint,
        // and falls back three times as fast as it climbs.
        sprintValue = Engine::Mathf::Lerp(sprintValue, 0.0f, dt * sprintSpeed * 3.0f);
        MoveToward(pivot, defaultSprinting.position, dt * sprintSpeed * 3.0f);
        TurnToward(pivot, defaultSprinting.rotation, dt * sprintSpeed * 3.0f);
    }
}

void FPSMotion::UpdateSway(float dt) {
    const bool aimGains = isAiming || firearmInputManager.Get() == nullptr;
    const float p = aimGains ? swayPositonAimAmount : swayPositionAmount;
    const float r = aimGains ? swayRotationAimAmount : swayRotationAmount;
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* input = hub != nullptr ? hub->characterInput.Get() : nullptr;
    const ICharacterController* controller = hub != nullptr ? hub->character.Get() : nullptr;
    const Engine::Vector2 look = input != nullptr ? input->lookInput : Engine::Vector2::Zero();
    // At the limit of the camera's pitch the view no longer follows the vertical input, so the
    // weapon's vertical sway is dropped as well.
    const bool maxed = controller != nullptr && controller->MaxedCameraRotation();

    float x = 0.0f, y = 0.0f, yaw = 0.0f, pitch = 0.0f;
    // When paused the offsets stay zero, so look input can't move the weapon and it settles.
    if (!VexholdUtility::IsPaused()) {
        // With p = 2 and look.x = 5 the weapon shifts by 0.1. Rotation has no such division, so
        // its gains are degrees per unit of look input.
        x = p * look.x / 100.0f;
        y = maxed ? 0.0f : p * look.y / 100.0f;
        yaw = r * look.x;
        pitch = maxed ? 0.0f : r * look.y * 0.5f;
    }
    currentSwayPosition = {x, y, currentSwayPosition.z};
    Engine::Transform* pivot = swayTransform.Get();
    MoveToward(pivot, defaultSway.position + currentSwayPosition, dt * swayPositionSmoothness);
    // Turning sideways also rolls the weapon the other way by the same angle. With r = 1 and look
    // (4, 2) this gives pitch 1, yaw 4 and roll -4.
    const Quaternion target = Quaternion::AngleAxis(pitch, Vector3::Right()) *
                              Quaternion::AngleAxis(yaw, Vector3::Up()) *
                              Quaternion::AngleAxis(-yaw, Vector3::Forward());
    TurnToward(pivot, target, dt * swayRotationSmoothness);
}

void FPSMotion::UpdatePullBack(float dt) {
    if (avoiding) {
        // The closer the obstacle, the larger the amount: with range 1, a hit at 0.6 gives 0.4.
        // One at 0.25 gives 0.75, which the clamp below cuts to 0.7, so the weapon never takes the
        // full offset.
        obstacleAvoidnaceAmount =
            Engine::Mathf::Clamp01(1.0f - obstacleAvoidnaceHit.distance / obstacleAvoidnaceRange);
    } else {
        // The stored hit is out of date once nothing blocks the weapon, so the amount fades from
        // its last value instead of being computed.
        obstacleAvoidnaceAmount = Engine::Mathf::Lerp(obstacleAvoidnaceAmount, 0.0f, dt * 10.0f);
    }
    obstacleAvoidnaceAmount = Engine::Mathf::Clamp(obstacleAvoidnaceAmount, 0.0f, 0.7f);
    Engine::Transform* pivot = obstacleAvoidnaceTransform.Get();
    const float t = dt * obstacleAvoidnaceSmoothness;
    MoveToward(pivot, defaultObstacleAvoidnace.position + obstacleAvoidnacePosition * obstacleAvoidnaceAmount,
               t);
    TurnToward(pivot, Quaternion::Euler(obstacleAvoidnaceRotation * obstacleAvoidnaceAmount), t);
}

void FPSMotion::UpdateLean(float dt) {
    Engine::Transform* pivot = leaningTransform.Get();
    const CharacterManager* hub = characterManager.Get();
    const CameraManager* camera = hub != nullptr ? hub->cameraManager.Get() : nullptr;
    if (!Use_Leaning || pivot == nullptr || camera == nullptr || !camera->Use_Lean) return;
    // hub needs no check here, because a camera could only have been found through it.
    const CharacterInput* input = hub->characterInput.Get();
    const bool right = input != nullptr && input->leanRightInput;
    const bool left = input != nullptr && input->leanLeftInput;
    leaningFinalPosRight = defaultLeaning.position + leaningOffsetRight;
    leaningFinalPosLeft = defaultLeaning.position + leaningOffsetLeft;
    const float t = dt * leaningSmoothness;
    // Right wins when both lean inputs are held.
    if (right) {
        // While aiming, one shared offset is added for right and subtracted for left, in place of
        // the separate hip offsets.
        MoveToward(pivot, isAiming ? defaultLeaning.position + leanOffset : leaningFinalPosRight, t);
        leanAngle = Engine::Mathf::Lerp(leanAngle, -leaningRotationAngle, t);
    } else if (left) {
        MoveToward(pivot, isAiming ? defaultLeaning.position - leanOffset : leaningFinalPosLeft, t);
        leanAngle = Engine::Mathf::Lerp(leanAngle, leaningRotationAngle, t);
    } else {
        MoveToward(pivot, defaultLeaning.position, t);
        leanAngle = Engine::Mathf::Lerp(leanAngle, 0.0f, t);
    }
    // Writes all three angles, so lean is the only rotation this pivot can hold; anything else set
    // on it is lost each frame.
    pivot->SetLocalEulerAngles({0.0f, 0.0f, leanAngle});
}

void FPSMotion::UpdateLowered(float dt) {
    Engine::Transform* pivot = lowerdPosTransform.Get();
    // Sprinting and aiming have poses of their own, so either one overrides the idle pose.
    if (IsLowerd && !Sprinting() && !isAiming) {
        MoveToward(pivot, lowerdPos, dt * lowerdSpeed);
        TurnToward(pivot, Quaternion::Euler(lowerdRot), dt * lowerdSpeed);
    } else {
        // Any shot or aim raises the weapon eight times faster than it went down.
        MoveToward(pivot, defaultLowerd.position, dt * lowerdSpeed * 8.0f);
        TurnToward(pivot, defaultLowerd.rotation, dt * lowerdSpeed * 8.0f);
    }
}

void FPSMotion::UpdateCrouch(float dt) {
    Engine::Transform* pivot = crouchTransform.Get();
    if (pivot == nullptr) return;
    // Aiming cancels the crouch pose, which keeps its offset from adding to the aim pose.
    Pose target = defaultCrouch;
    if (!isAiming && isCrouching) target = {crouchPos, Quaternion::Euler(crouchRot)};
    MoveToward(pivot, target.position, dt * 6.0f);
    pivot->SetLocalRotation(Quaternion::Lerp(pivot->LocalRotation(), target.rotation, dt * 6.0f));
}

void FPSMotion::UpdateSprings(float dt) {
    Engine::Transform* pivot = JumpBobTranform.Get();
    // The weapon follows in two stages: jumps and landings add to a target that OnPhysicsStep lets
    // decay, and the output chases that target. This rounds off the sudden kick.
    JumpBob_RotationOutput = Vector3::Slerp(JumpBob_RotationOutput, JumpBob_Current1, dt * 12.0f);
    if (pivot == nullptr) return;
    // The target decays to zero, so this pivot comes to rest at its local origin, not at an
    // authored position.
    pivot->SetLocalPosition(Vector3::Slerp(pivot->LocalPosition(), JumpBob_Current3, dt * 6.0f));
    pivot->SetLocalRotation(Quaternion::Euler(JumpBob_RotationOutput));
}

// ---- Physics step ---------------------------------------------------------------------------------

void FPSMotion::OnPhysicsStep() {
    UpdateHolding();
    const float t = Engine::Time::Delta() * 10.0f;
    // At a delta of 0.02 a kick of 1 shrinks to 0.8, then 0.64, and so on. Without this decay the
    // weapon would stay displaced after a jump.
    JumpBob_Current1 = Vector3::Lerp(JumpBob_Current1, Vector3::Zero(), t);
    JumpBob_Current3 = Vector3::Lerp(JumpBob_Current3, Vector3::Zero(), t);
}

void FPSMotion::UpdateHolding() {
    if (const CharacterManager* hub = characterManager.Get()) {
        const bool still = hub->IsVelocityZero();
        const bool grounded = hub->isGrounded;
        if (still && grounded) {
            currentHoldingMagnitude = idleMagnitude;
        } else if (grounded) {
            const ICharacterController* controller = hub->character.Get();
            const float walk = controller != nullptr ? controller->WalkSpeed() : 0.0f;
            // The tremor grows with speed relative to walking: at walk speed 5, moving at 7.5
            // gives 1.5 times movingMagnitude. An unknown or zero walk speed uses the plain value
            // and avoids the division.
            currentHoldingMagnitude =
                walk > 0.0f ? movingMagnitude * hub->velocity.Magnitude() / walk : movingMagnitude;
        } else if (!still) {
            // A character that is off the ground with no velocity matches no case and keeps the
            // magnitude of the step before.
            currentHoldingMagnitude = inAirMagnitude;
        }
        // Comes after the movement cases because aiming replaces whatever they chose.
        if (isAiming) currentHoldingMagnitude = grounded ? aimingMagnitude : inAirAimMagnitude;
    }
    if (!Use_Holding) return;
    if (CameraShaker* shaker = holder.Get()) {
        // Asked for again on every physics step, so the fading shakes run together into a steady
        // tremor.
        shaker->Shake(currentHoldingMagnitude, holdingRoughness, holdingFadeTime, holdingFadeTime);
    }
}

// ---- Jump and land kicks ----------------------------------------------------------------------------

void FPSMotion::Jump() {
    const float a = AimFlag() ? 0.5f : 1.0f;
    // Added to what is left of earlier kicks, so a quick second jump builds on the first. Holding
    // the aim input halves the kick, even when an obstacle keeps the weapon from aiming.
    JumpBob_Current3 += jumpPosition * a;
    JumpBob_Current1 += jumpRotation * a;
}

void FPSMotion::Land() {
    // The whole || expression is the condition of the ?:, so a weapon without an ItemInput also
    // gets the halved kick.
    const float a = firearmInputManager.Get() == nullptr || AimFlag() ? 0.5f : 1.0f;
    JumpBob_Current3 += landingPosition * a;
    JumpBob_Current1 += landingRotation * a;
}

}  // namespace Quenra::Vexhold
