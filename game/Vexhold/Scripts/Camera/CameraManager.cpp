/*
 * Keeps smoothed state for lean, recoil, head-bob and field of view, and combines it once per
 * frame. Requests such as ApplyRecoil and SetFieldOfView only change targets; OnPhysicsStep decays
 * the recoil, and OnFrame moves the cameras toward their targets, updates lean and bob, then
 * writes the summed pose. The movement fraction has to be refreshed before the kicks are read, and
 * the lean and bob results before the pose is written. Missing hub, controller, input or cameras
 * are tolerated by skipping the effect or treating speed as zero.
 */
#include "Vexhold/Scripts/Camera/CameraManager.h"

#include "Vexhold/Scripts/Camera/CameraShaker.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Settings/SettingsManager.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Quenra::Vexhold::CameraManager)

namespace Quenra::Vexhold {

using Engine::Mathf::Clamp01;

namespace {

// Fraction of `speed` over `base`; 0 when the base speed is not positive (no controller, or authored 0).
float SpeedFraction(float speed, float base) {
    return base > 0.0f ? speed / base : 0.0f;
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------

void CameraManager::SetCharacterManager(CharacterManager* hub) {
    // OnFirstFrame assigns the hub from the parents, so a hub passed in before that is replaced.
    characterManager = Engine::Ref<CharacterManager>(hub);
}

void CameraManager::OnFirstFrame() {
    if (mainCamera.Get() == nullptr) mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    characterManager = Engine::Ref<CharacterManager>(Owner()->GetComponentInParent<CharacterManager>());
    characterInput = Engine::Ref<CharacterInput>(Owner()->GetComponentInParent<CharacterInput>());
    settingsManager = Engine::Ref<SettingsManager>(Engine::FindFirst<SettingsManager>());

    Engine::Camera* main = mainCamera.Get();
    Engine::Camera* overlay = overlayCamera.Get();
    // Without settings, the cameras' present values become both target and unaimed value, so they
    // must be read before OnFrame starts changing them. A missing camera leaves the 60 and 50
    // degree member defaults.
    if (settingsManager.Get() == nullptr) {
        if (main != nullptr) fieldOfView = defaultFieldOfView = main->FieldOfView();
        if (overlay != nullptr) overlayFieldOfView = defaultOverlayFieldOfView = overlay->FieldOfView();
    } else {
        // Setting the cameras directly starts them at the configured view instead of gliding there
        // from their authored one. The unaimed values are filled by OnFrame.
        if (main != nullptr) main->SetFieldOfView(VexholdUtility::FieldOfView());
        if (overlay != nullptr) overlay->SetFieldOfView(VexholdUtility::WeaponFieldOfView());
        fieldOfView = VexholdUtility::FieldOfView();
        overlayFieldOfView = VexholdUtility::WeaponFieldOfView();
    }
    // The lean end positions are computed once, so later changes to offset or switching Use_Lean
    // on afterwards do not update them.
    if (Use_Lean) {
        leanRightPosition = {offset, 0.0f, 0.0f};
        leanLeftPosition = {-offset, 0.0f, 0.0f};
    }
}

// ---- Per frame ------------------------------------------------------------------------------------

float CameraManager::BaseSprintSpeed() const {
    // A missing hub or controller yields 0, which SpeedFraction turns into a fraction of 0, so no
    // kick results.
    const CharacterManager* hub = characterManager.Get();
    const ICharacterController* controller = hub != nullptr ? hub->character.Get() : nullptr;
    return controller != nullptr ? controller->SprintSpeed() : 0.0f;
}

float CameraManager::BaseTacticalSprintSpeed() const {
    const CharacterManager* hub = characterManager.Get();
    const ICharacterController* controller = hub != nullptr ? hub->character.Get() : nullptr;
    return controller != nullptr ? controller->TacticalSprintSpeed() : 0.0f;
}

float CameraManager::HubSpeed() const {
    const CharacterManager* hub = characterManager.Get();
    return hub != nullptr ? hub->velocity.Magnitude() : 0.0f;
}

float CameraManager::FOVKickResult() const {
    // The kick starts with a step: at the default 5 degrees it goes from 0 to about 3.2 just above
    // 0.8, and reaches 8.45 at the 1.3 cap. The follow in OnFrame smooths the step.
    if (!Use_FOVKick || movemnetPercentage <= 0.8f) return 0.0f;
    return movemnetPercentage * movemnetPercentage * FOVKick;
}

float CameraManager::OverlayFOVKickResult() const {
    if (!Use_FOVKick || movemnetPercentage <= 0.8f) return 0.0f;
    return movemnetPercentage * overlayFOVKick;
}

void CameraManager::OnFrame() {
    const float dt = Engine::Time::Delta();
    if (settingsManager.Get() != nullptr) {
        // A change by a settings setter applies on the next unaimed frames.
        defaultFieldOfView = VexholdUtility::FieldOfView();
        defaultOverlayFieldOfView = VexholdUtility::WeaponFieldOfView();
    }
    if (characterManager.Get() != nullptr) {
        movemnetPercentage = Engine::Mathf::Clamp(SpeedFraction(HubSpeed(), BaseSprintSpeed()), 0.0f, 1.3f);
    }

    // The fraction of the remaining gap closed this frame. At 0.02 s and a rate of 10 it is 0.2,
    // so a camera at 60 heading for 65 moves to 61. The clamp stops a long frame from
    // overshooting.
    const float follow = Clamp01(dt * FOVKickSmoothness);
    if (Engine::Camera* main = mainCamera.Get()) {
        const float current = main->FieldOfView();
        main->SetFieldOfView(current + (fieldOfView + FOVKickResult() - current) * follow);
    }
    if (Engine::Camera* overlay = overlayCamera.Get()) {
        const float current = overlay->FieldOfView();
        overlay->SetFieldOfView(current + (overlayFieldOfView + OverlayFOVKickResult() - current) * follow);
    }

    if (Use_Lean) UpdateLean(dt);
    if (Use_Headbob) UpdateHeadbob(dt);

    // Both values are absolute and overwrite the local pose, so anything else written to this
    // transform is lost each frame.
    GetTransform()->SetLocalPosition(ResultPosition());
    GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(ResultRotation()));
}

void CameraManager::UpdateLean(float dt) {
    const float t = Clamp01(dt * smoothness);
    const CharacterInput* input = characterInput.Get();
    const bool right = input != nullptr && input->leanRightInput;
    const bool left = input != nullptr && input->leanLeftInput;
    if (right) {
        ResultLeanPosition = Engine::Vector3::Lerp(ResultLeanPosition, leanRightPosition, t);
        currentLeanAngle = Engine::Mathf::Lerp(currentLeanAngle, -rotationAngle, t);
    }
    // With both inputs held, both pulls run in the same frame and this one comes last, so the lean
    // settles slightly left of centre.
    if (left) {
        ResultLeanPosition = Engine::Vector3::Lerp(ResultLeanPosition, leanLeftPosition, t);
        currentLeanAngle = Engine::Mathf::Lerp(currentLeanAngle, rotationAngle, t);
    }
    if (!right && !left) {
        ResultLeanPosition = Engine::Vector3::Lerp(ResultLeanPosition, Engine::Vector3::Zero(), t);
        currentLeanAngle = Engine::Mathf::Lerp(currentLeanAngle, 0.0f, t);
    }
    ResultLeanRotation = {0.0f, 0.0f, currentLeanAngle};
}

void CameraManager::UpdateHeadbob(float dt) {
    const CharacterManager* hub = characterManager.Get();
    if (hub == nullptr) return;
    const float speed = HubSpeed();
    // Advancing by speed times time makes the phase follow distance travelled, so steps quicken
    // with speed: a full sway takes about 6.28 units of movement.
    headbobTimer += dt * speed;
    const float r = SpeedFraction(speed, BaseTacticalSprintSpeed());
    if (hub->IsVelocityZero() || !hub->isGrounded) {
        // At rest or airborne the bob fades back while its timer keeps running.
        const float t = Clamp01(dt * 5.0f);
        HeadbobPosition = Engine::Vector3::Lerp(HeadbobPosition, Engine::Vector3::Zero(), t);
        HeadbobRotation = Engine::Vector3::Lerp(HeadbobRotation, Engine::Vector3::Zero(), t);
        return;
    }
    // The vertical part runs at twice the sideways frequency, giving two rises and dips per sway,
    // like one for each foot.
    const Engine::Vector3 wave{Engine::Mathf::Sin(headbobTimer), Engine::Mathf::Sin(2.0f * headbobTimer),
                               0.0f};
    // At the default amount of 20 and full tactical sprint speed the amplitude is 20 / 100 x 0.5 =
    // 0.1 units. Slower movement scales it down, and r is not capped.
    const Engine::Vector3 position = wave * (headbobAmount / 100.0f * 0.5f) * r;
    const Engine::Vector3 rotation{
        0.0f, 0.0f, r * headbobRotationAmount / 100.0f * 0.5f * Engine::Mathf::Sin(headbobTimer)};
    HeadbobPosition = Engine::Vector3::Lerp(HeadbobPosition, position, Clamp01(dt * 5.0f));
    HeadbobRotation = Engine::Vector3::Lerp(HeadbobRotation, rotation, Clamp01(dt * 20.0f));
}

// ---- Physics steps --------------------------------------------------------------------------------

void CameraManager::OnPhysicsStep() {
    if (!Use_CameraRecoil) return;
    const float step = Engine::Time::Delta();
    // The target decays before the shown recoil follows it. With a 0.02 s step the fraction is
    // 0.7, so 30 percent of a kick remains after one step.
    CurrentRecoil = Engine::Vector3::Lerp(CurrentRecoil, Engine::Vector3::Zero(), Clamp01(step * 35.0f));
    ResultRecoilRotation = Engine::Vector3::Slerp(ResultRecoilRotation, CurrentRecoil, RecoilDampTime * step);
}

// ---- Requests -------------------------------------------------------------------------------------

void CameraManager::ApplyRecoil(float vertical, float horizontal, float shakeMultipler, bool isAiming) {
    // Switching camera recoil off also drops the look kick passed to the hub below.
    if (!Use_CameraRecoil) return;
    // Aimed shots kick the camera harder than hip shots.
    const float a = isAiming ? 1.0f : 0.7f;
    if (CharacterManager* hub = characterManager.Get()) hub->AddLookValue(a * vertical, a * horizontal);
    const float yaw = Engine::Random::Range(-RecoilAmount.y, RecoilAmount.y);
    const float roll = Engine::Random::Range(-RecoilAmount.z, RecoilAmount.z);
    // Kicks add up, so rapid fire builds on whatever has not yet decayed. A hip shot with
    // multiplier 1 and the default amount adds -3 x 0.7 = -2.1 degrees of pitch.
    CurrentRecoil += Engine::Vector3(RecoilAmount.x, yaw, roll) * a * shakeMultipler;
}

void CameraManager::ShakeCameras(float multipler) {
    ShakeCameras(multipler, cameraShakeRoughness, cameraShakeFadeOutTime);
}

void CameraManager::ShakeCameras(float multipler, float fadeOutTime) {
    ShakeCameras(multipler, cameraShakeRoughness, fadeOutTime);
}

void CameraManager::ShakeCameras(float multipler, float roughness, float fadeOutTime) {
    CameraShaker* shaker = mainCameraShaker.Get();
    if (!Use_CameraShake || shaker == nullptr) return;
    shaker->Shake(mainCameraShakeMagnitude * multipler, roughness, cameraShakeFadeInTime, fadeOutTime);
}

void CameraManager::SetFieldOfView(float main, float overlay) {
    // Only the targets jump; the cameras still glide to them in OnFrame.
    fieldOfView = main;
    overlayFieldOfView = overlay;
}

void CameraManager::SetFieldOfView(float main, float overlay, float time) {
    SetFieldOfView(main, overlay, time, time);
}

void CameraManager::SetFieldOfView(float main, float overlay, float timeMain, float timeOverlay) {
    // Each call covers a share of the remaining gap, so a smooth move needs repeated calls. From
    // 60 toward 40 with 0.25, one call gives 55 and the next 51.25.
    fieldOfView += (main - fieldOfView) * Clamp01(timeMain);
    overlayFieldOfView += (overlay - overlayFieldOfView) * Clamp01(timeOverlay);
}

void CameraManager::ResetFieldOfView(float time) {
    SetFieldOfView(defaultFieldOfView, defaultOverlayFieldOfView, time, time);
}

}  // namespace Quenra::Vexhold
