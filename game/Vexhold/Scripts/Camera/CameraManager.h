#pragma once
// The player's camera effects, on the camera object under the body's camera rig (rig -> this object ->
// the shaker's object -> the camera). On top of the pose the movement controller gives the rig it layers a
// field-of-view kick when moving fast, the aim field of view that weapon motion asks for, lean, camera
// recoil and head-bob, and writes their sum as its object's local position and rotation every frame. It
// drives the field of view of the main camera and of an optional weapon overlay camera. Shakes go to the
// shaker (mainCameraShaker). Every effect has its own Use_ switch.
//
// Fields of view (degrees): the targets fieldOfView / overlayFieldOfView are moved by SetFieldOfView and
// ResetFieldOfView; each camera follows its target plus the kick at FOVKickSmoothness per second. With a
// framework settings manager in the scene the unaimed values are the framework's static fields of view
// (VexholdUtility), read every frame, else the cameras' own values before the first frame.
//
// Movement fraction p = |hub velocity| / the controller's base sprint speed, capped at 1.3 (vertical speed
// included). Above 0.8 the main kick is p^2 x FOVKick and the overlay kick p x overlayFOVKick.
//
// Recoil: ApplyRecoil adds a kick to the recoil target (aimed shots at full strength, hip shots at 0.7)
// and hands the look kick to the hub; every physics step the target returns toward zero and the shown
// recoil follows it spherically.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Quenra::Vexhold {

class CameraShaker;
class CharacterInput;
class CharacterManager;
class SettingsManager;

class CameraManager : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("FOVKick", FOVKick);
        v("overlayFOVKick", overlayFOVKick);
        v("FOVKickSmoothness", FOVKickSmoothness);
        v("mainCamera", mainCamera);
        v("overlayCamera", overlayCamera);
        v("rotationAngle", rotationAngle);
        v("offset", offset);
        v("smoothness", smoothness);
        v("mainCameraShaker", mainCameraShaker);
        v("mainCameraShakeMagnitude", mainCameraShakeMagnitude);
        v("cameraShakeRoughness", cameraShakeRoughness);
        v("cameraShakeFadeInTime", cameraShakeFadeInTime);
        v("cameraShakeFadeOutTime", cameraShakeFadeOutTime);
        v("RecoilDampTime", RecoilDampTime);
        v("RecoilAmount", RecoilAmount);
        v("headbobAmount", headbobAmount);
        v("headbobRotationAmount", headbobRotationAmount);
        v("Use_FOVKick", Use_FOVKick);
        v("Use_Lean", Use_Lean);
        v("Use_CameraShake", Use_CameraShake);
        v("Use_CameraRecoil", Use_CameraRecoil);
        v("Use_Headbob", Use_Headbob);
    }

    // Recoil kick of one shot: pitch kick, yaw and roll drawn in RecoilAmount's ranges, x `shakeMultipler`.
    void ApplyRecoil(float vertical, float horizontal, float shakeMultipler, bool isAiming);
    // Shakes with mainCameraShakeMagnitude x `multipler` (damage to the player, explosions); the other forms
    // replace the fade-out, then the roughness (shots, weapon animation events).
    void ShakeCameras(float multipler);
    void ShakeCameras(float multipler, float fadeOutTime);
    void ShakeCameras(float multipler, float roughness, float fadeOutTime);
    // Field-of-view targets (degrees): set at once, or moved toward by the fraction clamp01(time).
    void SetFieldOfView(float main, float overlay);
    void SetFieldOfView(float main, float overlay, float time);
    void SetFieldOfView(float main, float overlay, float timeMain, float timeOverlay);
    // Both targets toward the unaimed values by clamp01(time) (10: at once).
    void ResetFieldOfView(float time);
    // The current kicks, degrees.
    float FOVKickResult() const;
    float OverlayFOVKickResult() const;

    Engine::Vector3 ResultPosition() const { return ResultLeanPosition + HeadbobPosition; }
    Engine::Vector3 ResultRotation() const {
        return ResultLeanRotation + ResultRecoilRotation + HeadbobRotation;
    }
    float FieldOfViewTarget() const { return fieldOfView; }
    float OverlayFieldOfViewTarget() const { return overlayFieldOfView; }
    float DefaultFieldOfView() const { return defaultFieldOfView; }
    float DefaultOverlayFieldOfView() const { return defaultOverlayFieldOfView; }
    float MovementPercentage() const { return movemnetPercentage; }
    float HeadbobTimer() const { return headbobTimer; }
    Engine::Vector3 GetCurrentRecoil() const { return CurrentRecoil; }
    CameraShaker* GetShaker() const { return mainCameraShaker.Get(); }
    // The body's hub (the first among the parents), before the first frame or set by the controller.
    CharacterManager* GetCharacterManager() const { return characterManager.Get(); }
    void SetCharacterManager(CharacterManager* hub);

    // Authored.
    float FOVKick = 5;                          // main kick at full fraction, degrees (scaled by p^2)
    float overlayFOVKick = 5;                   // overlay kick at full fraction, degrees (scaled by p)
    float FOVKickSmoothness = 10;               // per second
    Engine::Ref<Engine::Camera> mainCamera;     // the scene's main camera when unset
    Engine::Ref<Engine::Camera> overlayCamera;  // optional camera that draws the weapon
    float rotationAngle = 4;                    // lean roll, degrees
    float offset = 0.35f;                       // lean side shift, units
    float smoothness = 10;                      // lean rate, per second
    Engine::Ref<CameraShaker> mainCameraShaker;
    float mainCameraShakeMagnitude = 1.6f;
    float cameraShakeRoughness = 7;
    float cameraShakeFadeInTime = 0.2f;               // seconds
    float cameraShakeFadeOutTime = 2;                 // seconds
    float RecoilDampTime = 10;                        // rate at which the shown recoil follows the target
    Engine::Vector3 RecoilAmount{-3.0f, 4.0f, 4.0f};  // pitch kick, yaw range, roll range, degrees
    float headbobAmount = 20;                         // hundredths of a unit at full scale (halved)
    float headbobRotationAmount = 30;                 // hundredths of a degree (halved)
    bool Use_FOVKick = true;
    bool Use_Lean = true;
    bool Use_CameraShake = true;
    bool Use_CameraRecoil = true;
    bool Use_Headbob = true;

    // Runtime results (Euler angles in degrees).
    Engine::Vector3 CurrentRecoil;  // recoil target
    Engine::Vector3 ResultLeanPosition;
    Engine::Vector3 ResultLeanRotation;
    Engine::Vector3 ResultRecoilRotation;
    Engine::Vector3 HeadbobPosition;
    Engine::Vector3 HeadbobRotation;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    float BaseSprintSpeed() const;
    float BaseTacticalSprintSpeed() const;
    float HubSpeed() const;
    void UpdateLean(float dt);
    void UpdateHeadbob(float dt);

    // Runtime.
    float headbobTimer = 0;
    Engine::Ref<CharacterManager> characterManager;
    float movemnetPercentage = 0;
    float fieldOfView = 60;         // main target before the kick, degrees
    float overlayFieldOfView = 50;  // overlay target before the kick, degrees
    Engine::Ref<CharacterInput> characterInput;
    float defaultFieldOfView = 60;         // unaimed main value, degrees
    float defaultOverlayFieldOfView = 50;  // unaimed overlay value, degrees
    float currentLeanAngle = 0;            // degrees
    Engine::Vector3 leanRightPosition;
    Engine::Vector3 leanLeftPosition;
    Engine::Ref<SettingsManager> settingsManager;
};

}  // namespace Quenra::Vexhold
