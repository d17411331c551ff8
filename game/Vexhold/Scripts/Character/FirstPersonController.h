#pragma once
// Moves and turns the local player's body; the only movement controller of the game. It sits on the
// player's body beside the capsule mover, the input record and the hub; the camera rig (with the camera
// effects) and the weapon holder (with the inventory) are children of the body.
//
// Every frame: the move stick's intent becomes a smoothed, slope-aware horizontal velocity (plus a slide
// on slopes steeper than the mover's limit), gravity and jumping set the vertical speed, the card factors
// scale the horizontal part, the capsule moves, the camera rig goes to head height and the view turns by
// the look delta (yaw on "Orientation" and the rig, pitch on the rig only; the body itself never turns).
// Every physics step the footstep cycle advances. Speeds are units per second, angles degrees.
//
// Round card effects on the player's body: Speed (own side) and Shackles (opponents) factors for the body's
// life; timed Berserk (own side) and IceBullets (opponents) factors after a hit by an enemy, a further hit
// restarting the full duration; a heal per jump with HealthyJumps; the ice and speed marks of the gameplay
// screen; and the card reveal at round start (first-person hands breaking the side's most expensive card).

#include <memory>
#include <vector>

#include "GameAssets/Scripts/Audio/AudioID.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/render/Renderer.h"

namespace Morvent::Animations {
class AnimationEventsInterceptor;
}
namespace Morvent::Cards {
struct CardConfig;
}

namespace Quenra::Vexhold {

class Actor;
class CameraManager;
class CharacterInput;
class CharacterManager;
class HealthSystem;

class FirstPersonController : public Engine::Component,
                              public ICharacterController,
                              public Engine::IMoverHitReceiver {
public:
    template <class V>
    void Fields(V& v) {
        v("acceleration", acceleration);
        v("walkSpeed", walkSpeed);
        v("sprintSpeed", sprintSpeed);
        v("tacticalSprintSpeed", tacticalSprintSpeed);
        v("jumpHeight", jumpHeight);
        v("crouchHeight", crouchHeight);
        v("stepInterval", stepInterval);
        v("speedMultiplier", speedMultiplier);
        v("slideDownSlopes", slideDownSlopes);
        v("slopeSlideSpeed", slopeSlideSpeed);
        v("gravity", gravity);
        v("maxFallSpeed", maxFallSpeed);
        v("stickToGroundForce", stickToGroundForce);
        v("_Camera", _Camera);
        v("sensitivity", sensitivity);
        v("maximumX", maximumX);
        v("minimumX", minimumX);
        v("offset", offset);
        v("globalOrientation", globalOrientation);
        v("footstepsSFX", footstepsSFX);
        v("jumpSFX", jumpSFX);
        v("landSFX", landSFX);
        v("cardHands", cardHands);
        v("cardRenderers", cardRenderers);
        v("cardHandsAnimationEventsInterceptor", cardHandsAnimationEventsInterceptor);
        v("cardHandsBeforeVFX", cardHandsBeforeVFX);
        v("cardHandsAfterVFX", cardHandsAfterVFX);
        v("inventoryObject", inventoryObject);
        v("cardBreakSound", cardBreakSound);
    }

    // ICharacterController. The speed getters return the authored base speeds.
    void SetSpeed(float newWalkSpeed, float runSpeed, float newTacticalSprintSpeed) override;
    void ResetSpeed() override;
    float Sensitivity() const override { return sensitivity; }
    float SprintSpeed() const override { return sprintSpeed; }
    float WalkSpeed() const override { return walkSpeed; }
    float TacticalSprintSpeed() const override { return tacticalSprintSpeed; }
    float TacticalSprintAmount() const override { return tacticalSprintAmount; }
    // The pitch is beyond plus or minus 89 degrees, whatever the authored limits.
    bool MaxedCameraRotation() const override { return xRotation > 89.0f || xRotation < -89.0f; }

    // Product of the four card factors (speedMultiplier not included).
    float MovementSpeedMultiplier() const;
    float GetAverageSpeed() const { return (walkSpeed + sprintSpeed + tacticalSprintSpeed) / 3.0f; }

    // Slope tests (rays straight down against the default query layers).
    bool OnSlope() const;
    // Grounded on ground steeper than the mover's slope limit; stores the ground normal.
    bool OnMaxedAngleSlope();
    // Orientation's forward projected onto the ground under it (not renormalised); forward without ground.
    Engine::Vector3 SlopeDirection() const;
    // Degrees between the ground normal under the body and up; 0 without ground.
    float SlopeAngle() const;

    void OnMoverHit(const Engine::MoverHit& hit) override;

    // Card hooks (bus events and the body's health).
    void OnCardActivated(Morvent::Matchmaking::EMatchMemberTeam team, const Morvent::Cards::CardConfig* card);
    void OnDamageReceived(Actor* damageSource);
    void OnTeam1CardsActivated();
    void OnRoundStarted();

    // Read by others: the camera rig (the hit-direction indicator).
    Engine::Transform* CameraRig() const { return _Camera.Get(); }
    Engine::Transform* Orientation() const { return orientation.Get(); }
    Engine::CollisionFlags GetCollisionFlags() const { return collisionFlags; }
    Engine::Vector3 Velocity() const { return velocity; }
    Engine::Vector3 DesiredVelocity() const { return desiredVelocity; }
    float Speed() const { return speed; }
    float XRotation() const { return xRotation; }
    float YRotation() const { return yRotation; }
    float StepCycle() const { return stepCycle; }
    float BerserkMultiplier() const { return berserkMovementSpeedMultiplier; }
    float SlowdownMultiplier() const { return slowdownMovementSpeedMultiplier; }
    float SpeedCardMultiplier() const { return speedMovementSpeedMultiplier; }
    float ShacklesMultiplier() const { return shacklesMovementSpeedMultiplier; }
    bool IsMoveEffectActive() const { return isMoveEffectActive; }
    const Morvent::Cards::CardConfig* ActivatedCard() const { return activatedCard; }

    // Authored.
    float acceleration = 0.1f;  // smoothing time of the horizontal velocity, seconds
    float walkSpeed = 5;        // base speeds, units per second
    float sprintSpeed = 10;
    float tacticalSprintSpeed = 11;
    float jumpHeight = 6;                    // upward take-off speed, units per second
    float crouchHeight = 1.5f;               // capsule height while crouching, units
    float stepInterval = 7;                  // step-cycle distance between two footsteps
    float speedMultiplier = 1;               // general factor on the horizontal velocity
    bool slideDownSlopes = true;             // slide on slopes steeper than the mover's slope limit
    float slopeSlideSpeed = 1;               // slide acceleration factor
    float gravity = 1;                       // factor on the world gravity
    float maxFallSpeed = 350;                // gravity stops adding once |velocity| x 3.5 reaches it
    float stickToGroundForce = 0.5f;         // factor on world gravity pressing a grounded body down
    Engine::Ref<Engine::Transform> _Camera;  // the camera rig; the first camera among the children when unset
    float sensitivity = 200;                 // exposed through the interface; the touch look does not use it
    float maximumX = 90;                     // largest pitch, degrees (positive looks down)
    float minimumX = -90;                    // smallest pitch, degrees (negative looks up)
    Engine::Vector3 offset{0.0f, -0.2f, 0.0f};                // world offset of the rig from head height
    bool globalOrientation = false;                           // set view rotations in world space
    std::vector<std::shared_ptr<AudioProfile>> footstepsSFX;  // one picked at random per step
    std::shared_ptr<AudioProfile> jumpSFX;
    std::shared_ptr<AudioProfile> landSFX;
    Engine::Ref<Engine::SceneObject> cardHands;                // first-person hands holding the revealed card
    std::vector<Engine::Ref<Engine::Renderer>> cardRenderers;  // the card face ("_BaseMap")
    Engine::Ref<Morvent::Animations::AnimationEventsInterceptor> cardHandsAnimationEventsInterceptor;
    std::vector<Engine::Ref<Engine::SceneObject>> cardHandsBeforeVFX;  // shown while the card is whole
    std::vector<Engine::Ref<Engine::SceneObject>> cardHandsAfterVFX;   // shown once it has broken
    Engine::Ref<Engine::SceneObject> inventoryObject;                  // the weapon holder, hidden meanwhile
    Morvent::Audio::AudioID cardBreakSound;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    virtual void PlayLandSFX();
    virtual void ProgressStepCycle(float stepSpeed);
    virtual void UpdateCameraRotation();
    // Called when the rig's world rotation changed since the last view update (an extension hook).
    virtual void OnCameraRotationUpdated() {}

private:
    void Jump(const Engine::Vector3& worldGravity);
    void SetMoveState(bool moving);
    // The match's gameplay screen (the ice and speed marks), or nullptr.
    Engine::Component* GameplayScreen();
    void TryApplyBerserk();
    void TrySlowdown();
    Engine::Routine BerserkRoutine(float duration);
    Engine::Routine SlowdownRoutine(float duration);
    void OnCardBreaked();
    void PlayBreakSound();
    float CardFactor() const;

    // References found at creation or before the first frame.
    Engine::Ref<Engine::CapsuleMover> controller;
    Engine::Ref<CameraManager> cameraManager;
    Engine::Ref<Actor> actor;
    Engine::Ref<CharacterManager> characterManager;
    Engine::Ref<CharacterInput> characterInput;
    Engine::Ref<HealthSystem> healthSystem;
    Engine::Ref<Engine::Transform> orientation;  // the "Orientation" child, yaw only

    // Runtime.
    Engine::CollisionFlags collisionFlags = Engine::CollisionFlags::None;  // result of the last move
    Engine::Vector3 desiredVelocityRef;                                    // smoothing state
    Engine::Vector3 desiredVelocity;  // smoothed horizontal intent plus slope slide
    Engine::Vector3 slideVelocity;    // accumulated slope slide
    Engine::Vector3 velocity;         // applied to the capsule
    float tacticalSprintAmount = 0;
    Engine::Vector3 slopeDirection;  // ground normal stored by the steep-slope test
    float yRotation = 0;             // accumulated yaw, degrees
    float xRotation = 0;             // accumulated pitch, degrees
    float speed = 0;                 // current target speed
    float outputWalkSpeed = 0;       // speeds in force (SetSpeed)
    float outputSprintSpeed = 0;
    float outputTacticalSprintSpeed = 0;
    float defaultHeight = 0;  // the capsule's authored height and step offset
    float defaultstepOffset = 0;
    float stepCycle = 0;
    float nextStep = 0;
    Audio footStepsAudio;
    Audio jumpAudio;
    Audio landAudio;
    float berserkMovementSpeedMultiplier = 1;
    float slowdownMovementSpeedMultiplier = 1;
    float speedMovementSpeedMultiplier = 1;
    float shacklesMovementSpeedMultiplier = 1;
    Engine::RoutineHandle berserkRoutine;
    Engine::RoutineHandle slowdownRoutine;
    const Morvent::Cards::CardConfig* activatedCard = nullptr;   // the card to reveal at round start
    Engine::Quaternion prevCamRotation{0.0f, 0.0f, 0.0f, 0.0f};  // rig world rotation after the last update
    bool isMoveEffectActive = false;                             // the speed mark is shown
    Engine::Ref<Engine::Component> gameplayScreen;               // found once, kept while it lives
    bool reportedMissingMover = false;
};

}  // namespace Quenra::Vexhold
