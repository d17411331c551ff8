// Map: set-up (creation, before the first frame, destruction) - the frame's movement - view rotation -
// footsteps - slope tests - card factors and hit reactions - gameplay-screen marks - card reveal.

#include "Vexhold/Scripts/Character/FirstPersonController.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "GameAssets/Scripts/Animations/AnimationEventsInterceptor.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/RoutinesHolder.h"
#include "GameAssets/Scripts/UI/UIController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"

ENGINE_COMPONENT(Quenra::Vexhold::FirstPersonController)

namespace Quenra::Vexhold {

using Morvent::EventBus;
using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// The gameplay screen, found among the screen host's objects (inactive ones included) by its registered
// type name; nullptr when no such screen exists. Its mark operations are called by name.
Engine::Component* SearchGameplayScreen() {
    const Morvent::UI::UIController* screens = Global::UIController();
    if (screens == nullptr) return nullptr;
    for (Engine::Component* component : screens->Owner()->GetComponentsInChildren<Engine::Component>(true)) {
        // The name is compared as text, so registering the screen under another name would make
        // the search return nullptr and the screen marks would stop without an error.
        if (Engine::TypeRegistry::SimpleNameOf(*component) == "GameplayScreenUI") return component;
    }
    return nullptr;
}

// References that are unset or whose object is gone are skipped, so the lists may have gaps.
void SetActiveAll(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active) {
    for (const Engine::Ref<Engine::SceneObject>& object : objects) {
        if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
    }
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------

void FirstPersonController::OnCreate() {
    Engine::SceneObject* body = Owner();
    characterManager = Engine::Ref<CharacterManager>(body->GetComponent<CharacterManager>());
    characterInput = Engine::Ref<CharacterInput>(body->GetComponent<CharacterInput>());
    actor = Engine::Ref<Actor>(body->GetComponent<Actor>());
    cameraManager = Engine::Ref<CameraManager>(body->GetComponentInChildren<CameraManager>());

    // Equipped without a profile because ProgressStepCycle picks one for each step and hands it
    // over just before playing.
    footStepsAudio.Equip(body, nullptr);
    jumpAudio.Equip(body, jumpSFX);
    landAudio.Equip(body, landSFX);

    if (Inventory* inventory = body->GetComponentInChildren<Inventory>()) {
        inventory->SetCharacterManager(characterManager.Get());
    }

    // An authored child is reused and one is created otherwise, so the hub gets a yaw transform
    // either way. It is a separate object so that it can turn with the view while the body itself
    // does not.
    Engine::SceneObject* yaw = body->FindChild("Orientation");
    if (yaw == nullptr) yaw = Engine::SceneObject::Create("Orientation", body);
    orientation = Engine::Ref<Engine::Transform>(yaw->GetTransform());

    // The mover is still unset here; the hub takes it itself before its first frame.
    if (CharacterManager* hub = characterManager.Get()) {
        hub->orientation = orientation;
        hub->Setup(actor.Get(), controller.Get(), cameraManager.Get(), orientation.Get());
    }

    EventBus::Team1CardsActivated.AddListener(this, &FirstPersonController::OnTeam1CardsActivated);
    EventBus::RoundStarted.AddListener(this, &FirstPersonController::OnRoundStarted);
    EventBus::CardActivated.AddListener(this, &FirstPersonController::OnCardActivated);
}

void FirstPersonController::OnFirstFrame() {
    // A rig that is already assigned is kept; otherwise the first camera among the children
    // becomes the rig that OnFrame places and turns.
    if (_Camera.Get() == nullptr) {
        if (Engine::Camera* camera = Owner()->GetComponentInChildren<Engine::Camera>()) {
            _Camera = Engine::Ref<Engine::Transform>(camera->GetTransform());
        }
    }
    controller = Engine::Ref<Engine::CapsuleMover>(Owner()->GetComponent<Engine::CapsuleMover>());
    ResetSpeed();
    if (Engine::CapsuleMover* mover = controller.Get()) {
        // Height and step offset have to be read before the first OnFrame, which overwrites both
        // on the mover: these copies are what standing up and level ground return to.
        defaultHeight = mover->Height();
        defaultstepOffset = mover->StepOffset();
        // The skin scales with the capsule: a radius of 0.5 gives a skin of 0.05.
        mover->SetSkinWidth(mover->Radius() / 10.0f);
    }
    if (CameraManager* camera = cameraManager.Get()) camera->SetCharacterManager(characterManager.Get());
    if (CharacterManager* hub = characterManager.Get())
        hub->onLand.Add(this, &FirstPersonController::PlayLandSFX);
    healthSystem = Engine::Ref<HealthSystem>(Owner()->GetComponent<HealthSystem>());
    if (HealthSystem* health = healthSystem.Get()) {
        health->OnDamageReceived.Add(this, &FirstPersonController::OnDamageReceived);
    }
}

// The bus is static and outlives the body, so the three listeners added in OnCreate are taken off
// here. The handlers on the hub and the health system belong to components of this same body.
void FirstPersonController::OnDestroy() {
    EventBus::Team1CardsActivated.RemoveListener(this, &FirstPersonController::OnTeam1CardsActivated);
    EventBus::RoundStarted.RemoveListener(this, &FirstPersonController::OnRoundStarted);
    EventBus::CardActivated.RemoveListener(this, &FirstPersonController::OnCardActivated);
}

// New speeds show with a delay: the next OnFrame picks one of them into `speed` at its step 8, and
// the OnFrame after that is the first to steer toward it.
void FirstPersonController::SetSpeed(float newWalkSpeed, float runSpeed, float newTacticalSprintSpeed) {
    outputWalkSpeed = newWalkSpeed;
    outputSprintSpeed = runSpeed;
    outputTacticalSprintSpeed = newTacticalSprintSpeed;
}

void FirstPersonController::ResetSpeed() {
    SetSpeed(walkSpeed, sprintSpeed, tacticalSprintSpeed);
}

// ---- The frame's movement -------------------------------------------------------------------------

void FirstPersonController::OnFrame() {
    Engine::CapsuleMover* mover = controller.Get();
    if (mover == nullptr) {
        // Without a mover the whole frame is skipped, view rotation included. The flag limits the
        // error to one log line instead of one per frame.
        if (!reportedMissingMover) {
            Engine::Log::Error(Owner()->Name() + " (FirstPersonController): the body has no capsule mover.");
            reportedMissingMover = true;
        }
        return;
    }
    const float dt = Engine::Time::Delta();
    // A missing input component reads as a centred stick with no button held, so the body still
    // slides, falls and keeps its view.
    const CharacterInput* input = characterInput.Get();
    const Engine::Vector2 move = input != nullptr ? input->moveInput : Engine::Vector2::Zero();
    const bool crouching = input != nullptr && input->crouchInput;
    const bool sprinting = input != nullptr && input->sprintInput;
    const bool tacticalSprinting = input != nullptr && input->tacticalSprintInput;
    const bool jumping = input != nullptr && input->jumpInput;

    // 1. Slope slide down ground steeper than the mover's limit.
    if (slideDownSlopes && OnMaxedAngleSlope()) {
        // `slopeDirection` holds the ground normal that OnMaxedAngleSlope has just stored. Turning
        // its y around makes it point downhill: a normal of (0.8, 0.6, 0) gives (0.8, -0.6, 0).
        // The slide grows every frame on steep ground, and only its x and z reach `velocity`
        // below.
        const Engine::Vector3 n = slopeDirection;
        slideVelocity += Engine::Vector3(n.x, -n.y, n.z) * slopeSlideSpeed * dt;
    } else {
        slideVelocity = Engine::Vector3::Zero();
    }

    // 2-3. Intent along the ground, smoothed; `speed` is still last frame's choice.
    const Engine::Vector3 right =
        orientation.Get() != nullptr ? orientation->Right() : GetTransform()->Right();
    // Without stick input both terms are zero vectors and the direction is zero whatever the ground under
    // the body, so its ray is left out (a finite yaw gives a finite slope direction; NaN still takes it).
    const bool noIntent = move.x == 0.0f && move.y == 0.0f && std::isfinite(right.x) &&
                          std::isfinite(right.y) && std::isfinite(right.z);
    // Normalizing drops how far the stick is pushed: (0, 0.3) and (0, 1) give the same direction
    // and so the same target speed. It also keeps diagonal movement from being faster than
    // straight movement.
    const Engine::Vector3 direction =
        noIntent ? Engine::Vector3::Zero() : (SlopeDirection() * move.y + right * move.x).Normalized();
    // The sum is stored back, so the next smoothing starts from a value that includes the slide;
    // once the steep ground ends, what is left of it fades out instead of stopping dead.
    // `acceleration` is passed as the smoothing time, so a larger value makes the body respond
    // more slowly.
    desiredVelocity = slideVelocity + Engine::Vector3::SmoothDamp(desiredVelocity, direction * speed,
                                                                  desiredVelocityRef, acceleration, dt);

    // 4. Speed mark.
    SetMoveState(move.Magnitude() > 0.1f);

    // 5-6. Crouch height and step offset.
    const float targetHeight = crouching ? crouchHeight : defaultHeight;
    // Each frame closes a share of the remaining gap: at 60 frames per second the share is 15/60 =
    // 0.25, so a gap of 1 becomes 0.75 and then 0.5625. The clamp keeps a frame longer than 1/15
    // second from overshooting the target.
    mover->SetHeight(mover->Height() + (targetHeight - mover->Height()) * Engine::Mathf::Clamp01(dt * 15.0f));
    // Any tilt above 0 degrees counts as a slope, so the authored step offset applies only while
    // grounded on level ground or where the downward ray meets nothing. In the air the ray is not
    // cast at all.
    mover->SetStepOffset(!mover->IsGrounded() || OnSlope() ? 0.0f : defaultstepOffset);

    // 7-8. Horizontal velocity, then the target speed for the next frame.
    velocity.x = desiredVelocity.x;
    velocity.z = desiredVelocity.z;
    // Tactical sprint wins over sprint. The footstep cycle reads this value too.
    speed = tacticalSprinting ? outputTacticalSprintSpeed : sprinting ? outputSprintSpeed : outputWalkSpeed;

    // 9. Vertical speed.
    const Engine::Vector3 worldGravity = Engine::Physics::Gravity();
    if (mover->IsGrounded()) {
        // Assigned, not added, so the fall speed gathered in the air ends on landing. What remains
        // is a constant push into the ground: world gravity of -10 and a force of 0.5 give -5.
        velocity.y = worldGravity.y * stickToGroundForce;
        // Has to come after the ground push, which Jump counts on. The input reports the button as
        // held, so landing with it still down jumps again at once.
        if (jumping) Jump(worldGravity);
    } else if (velocity.Magnitude() * 3.5f < maxFallSpeed) {
        // The limit compares 3.5 times the whole speed, horizontal part included: with
        // maxFallSpeed 35, gravity is added while the speed is below 10.
        velocity += worldGravity * gravity * dt;
    }

    // 10. Card factors on the horizontal part.
    const float m = CardFactor() * speedMultiplier;
    // x and z were set afresh from `desiredVelocity` above, so the factor does not build up from
    // frame to frame. y is left out, so cards change neither jumps nor falls.
    velocity.x *= m;
    velocity.z *= m;

    // 11-14. Move, place the rig at head height, turn the view.
    collisionFlags = mover->Move(velocity * dt);
    // Placed after the move so that the rig follows this frame's position, not the last one's.
    // Using the current height lowers the view smoothly in a crouch: height 2 puts it 1 above the
    // body's position, height 1 puts it 0.5 above, plus `offset`.
    if (Engine::Transform* rig = _Camera.Get()) {
        const Engine::Transform* self = GetTransform();
        rig->SetPosition(self->Position() + self->Up() * (mover->Height() * 0.5f) + offset);
    }
    // Comes after the movement, so the yaw set here steers the body from the next frame on.
    UpdateCameraRotation();
    tacticalSprintAmount = tacticalSprinting ? 1.0f : 0.0f;
}

// Expects `velocity.y` to hold the ground push OnFrame has just set, and cancels it. `jumpHeight`
// is therefore a speed, not a distance. With world gravity -10, force 0.5, jumpHeight 6 and
// gravity 2, the result is -5 + 6 + 10 = 11. The HealthyJumps card heals on every jump, with or
// without a jump sound.
void FirstPersonController::Jump(const Engine::Vector3& worldGravity) {
    // With gravity 1 the take-off vertical speed is exactly jumpHeight.
    velocity += Engine::Vector3::Up() * jumpHeight - worldGravity * gravity * stickToGroundForce;
    if (jumpSFX != nullptr) jumpAudio.PlayOneShot(jumpSFX);
    const CardConfig* card = nullptr;
    if (Global::CardsManager().IsCardActive(EMatchMemberTeam::Team1, ECardType::HealthyJumps, card) && card) {
        if (HealthSystem* health = healthSystem.Get()) health->Heal(card->Value(), false);
    }
}

void FirstPersonController::OnMoverHit(const Engine::MoverHit& /*hit*/) {
    // A head bump; a combined flag value (a wall touched too) does nothing.
    if (collisionFlags == Engine::CollisionFlags::Above) velocity.y = 0.0f;
}

void FirstPersonController::PlayLandSFX() {
    if (landSFX != nullptr) landAudio.PlayOneShot(landSFX);
}

// ---- View rotation --------------------------------------------------------------------------------

void FirstPersonController::UpdateCameraRotation() {
    Engine::Transform* rig = _Camera.Get();
    // Compared with the rotation read back at the end of the last call, so this method's own turns
    // do not count; a turn made elsewhere does. The test has to run before the rig is overwritten
    // below.
    if (rig != nullptr && !(rig->Rotation() == prevCamRotation)) OnCameraRotationUpdated();
    const Engine::Vector2 look =
        characterInput.Get() != nullptr ? characterInput->lookInput : Engine::Vector2::Zero();
    yRotation += look.x;
    // Looking up is positive in the input but negative as an Euler pitch, hence the subtraction.
    // The clamped value is what is stored, so pushing on against the limit gathers no excess: with
    // minimumX -80, a pitch of -78 and a look of 5 stops at -80, and turning back responds at
    // once.
    xRotation = Engine::Mathf::Clamp(xRotation - look.y, minimumX, maximumX);

    // The orientation gets yaw alone, so looking up or down does not tilt or slow the movement
    // derived from it.
    const Engine::Quaternion yaw = Engine::Quaternion::Euler(0.0f, yRotation, 0.0f);
    const Engine::Quaternion view = Engine::Quaternion::Euler(xRotation, yRotation, 0.0f);
    if (Engine::Transform* yawTransform = orientation.Get()) {
        if (globalOrientation) {
            yawTransform->SetRotation(yaw);
        } else {
            yawTransform->SetLocalRotation(yaw);
        }
    }
    // A body without a rig still turns its orientation, so movement keeps following the look
    // input.
    if (rig == nullptr) return;
    if (globalOrientation) {
        rig->SetRotation(view);
    } else {
        rig->SetLocalRotation(view);
    }
    // Read back instead of keeping `view`: when the rotation is set locally, the world rotation
    // also contains the parents' turn.
    prevCamRotation = rig->Rotation();
}

// ---- Footsteps ------------------------------------------------------------------------------------

void FirstPersonController::OnPhysicsStep() {
    ProgressStepCycle(speed);
}

// Steps are spaced by a running sum, not by a timer, so faster movement steps more often. With the
// mover at 4, stepSpeed 4 and a delta of 0.02, each call adds 0.16, and a stepInterval of 4 gives
// a step about every half second. The cycle rests in the air and when there are no sounds.
void FirstPersonController::ProgressStepCycle(float stepSpeed) {
    const Engine::CapsuleMover* mover = controller.Get();
    if (mover == nullptr || !mover->IsGrounded() || footstepsSFX.empty()) return;
    const Engine::Vector2 move =
        characterInput.Get() != nullptr ? characterInput->moveInput : Engine::Vector2::Zero();
    const Engine::Vector3 moverVelocity = mover->Velocity();
    // Both are required: sliding without stick input makes no steps, and neither does pushing
    // against a wall without moving.
    if (moverVelocity.SqrMagnitude() > 0.0f && !(move.x == 0.0f && move.y == 0.0f)) {
        stepCycle += (moverVelocity.Magnitude() + stepSpeed) * Engine::Time::Delta();
    }
    if (stepCycle <= nextStep) return;
    // Counted from the current sum, so an overshoot is not carried into the next step. It is set
    // before the null test below, so an empty entry in the list uses up its step in silence.
    nextStep = stepCycle + stepInterval;
    // The upper bound is exclusive, and the list is known to have entries here because of the
    // early return above.
    const int index = Engine::Random::Range(0, static_cast<int>(footstepsSFX.size()));
    const std::shared_ptr<AudioProfile>& profile = footstepsSFX[static_cast<std::size_t>(index)];
    if (profile == nullptr) return;
    footStepsAudio.Update(profile);
    footStepsAudio.PlayOneShot(profile);
}

// ---- Slope tests ----------------------------------------------------------------------------------

float FirstPersonController::SlopeAngle() const {
    Engine::RaycastHit hit;
    // The ray has no length limit, so in the air this measures the ground far below. No hit reads
    // as level ground.
    if (!Engine::Physics::Raycast(GetTransform()->Position(), Engine::Vector3::Down(), hit)) return 0.0f;
    return Engine::Vector3::Angle(hit.normal, Engine::Vector3::Up());
}

bool FirstPersonController::OnSlope() const {
    return SlopeAngle() > 0.0f;
}

bool FirstPersonController::OnMaxedAngleSlope() {
    const Engine::CapsuleMover* mover = controller.Get();
    if (mover == nullptr || !mover->IsGrounded()) return false;
    Engine::RaycastHit hit;
    // Limited to the mover's height, unlike the ray in SlopeAngle, so distant ground cannot start
    // a slide.
    if (!Engine::Physics::Raycast(GetTransform()->Position(), Engine::Vector3::Down(), hit,
                                  mover->Height())) {
        return false;
    }
    // Stored even when the result turns out false; OnFrame reads it only after a true result.
    slopeDirection = hit.normal;
    return Engine::Vector3::Angle(hit.normal, Engine::Vector3::Up()) > mover->SlopeLimit();
}

Engine::Vector3 FirstPersonController::SlopeDirection() const {
    const Engine::Transform* yaw = orientation.Get() != nullptr ? orientation.Get() : GetTransform();
    const Engine::Vector3 forward = yaw->Forward();
    const Engine::CapsuleMover* mover = controller.Get();
    // Half the height plus a small reach: a height of 2 gives 1.1. When the ray meets nothing, as
    // high in the air, the plain forward direction is used.
    const float length = (mover != nullptr ? mover->Height() : 0.0f) * 0.5f + 0.1f;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(yaw->Position(), Engine::Vector3::Down(), hit, length)) return forward;
    const Engine::Vector3 n = hit.normal;
    const float squared = n.SqrMagnitude();
    // A normal of almost zero length would make the division below blow up.
    if (squared < std::numeric_limits<float>::epsilon()) return forward;
    // Takes out of forward the part along the normal, leaving the part along the ground. Forward
    // (0, 0, 1) on normal (0, 0.8, -0.6) has a dot product of -0.6 and gives (0, 0.48, 0.64).
    // OnFrame normalizes that to (0, 0.6, 0.8), so climbing this slope covers 0.8 of the level
    // horizontal speed.
    return forward - n * (Engine::Vector3::Dot(forward, n) / squared);
}

// ---- Card factors and hit reactions ---------------------------------------------------------------

float FirstPersonController::CardFactor() const {
    // Each effect has its own factor with 1 as neutral, so one can end without disturbing the
    // others. Berserk at 1.5 and a slowdown of 0.5 together give 0.75.
    return berserkMovementSpeedMultiplier * slowdownMovementSpeedMultiplier * speedMovementSpeedMultiplier *
           shacklesMovementSpeedMultiplier;
}

float FirstPersonController::MovementSpeedMultiplier() const {
    // Leaves out `speedMultiplier`, which OnFrame applies on top of the card factors.
    return CardFactor();
}

void FirstPersonController::OnCardActivated(EMatchMemberTeam team, const CardConfig* card) {
    if (card == nullptr) return;
    // No handler ends these: they hold for the body's life, and every round gets fresh bodies.
    if (team == EMatchMemberTeam::Team2 && card->Type() == ECardType::Shackles) {
        // Assigned, not multiplied in, so a repeated activation does not stack.
        shacklesMovementSpeedMultiplier = card->Value();
    } else if (team == EMatchMemberTeam::Team1 && card->Type() == ECardType::Speed) {
        speedMovementSpeedMultiplier = card->Value();
    }
}

void FirstPersonController::OnDamageReceived(Actor* damageSource) {
    const HealthSystem* health = healthSystem.Get();
    if (health != nullptr && health->IsDead()) return;
    const Actor* self = actor.Get();
    // Damage without a source, or from the body's own team, triggers no card effect. If the body
    // has no actor to compare with, any source counts.
    if (damageSource == nullptr || (self != nullptr && damageSource->TeamID() == self->TeamID())) return;
    TryApplyBerserk();
    TrySlowdown();
}

void FirstPersonController::TryApplyBerserk() {
    const CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(EMatchMemberTeam::Team1, ECardType::Berserk, card) || !card)
        return;
    // A hit while the effect runs restarts its full duration without reapplying the value.
    if (berserkRoutine.IsRunning()) {
        // The old routine has to be stopped, or it would reset the factor and clear the new handle
        // at its own end. With a duration of 3 seconds, hits at 0 and 2 seconds keep the effect
        // until 5.
        Engine::StopRoutine(berserkRoutine);
    } else {
        berserkMovementSpeedMultiplier = card->Value();
    }
    berserkRoutine = Engine::StartRoutine(this, BerserkRoutine(card->Duration()));
}

Engine::Routine FirstPersonController::BerserkRoutine(float duration) {
    co_await Engine::Wait::Seconds(duration);
    // Cleared once the wait is over, so the next hit finds nothing running and sets the card's
    // value anew.
    berserkRoutine = Engine::RoutineHandle();
    berserkMovementSpeedMultiplier = 1.0f;
}

void FirstPersonController::TrySlowdown() {
    const CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(EMatchMemberTeam::Team2, ECardType::IceBullets, card) || !card)
        return;
    // Follows the same restart rule as TryApplyBerserk. The ice mark is switched on only at the
    // start of the effect, since a restart leaves it showing, and SlowdownRoutine switches it off.
    if (slowdownRoutine.IsRunning()) {
        Engine::StopRoutine(slowdownRoutine);
    } else {
        slowdownMovementSpeedMultiplier = card->Value();
        if (Engine::Component* screen = GameplayScreen()) screen->CallOperation("SetIceStateActive", true);
    }
    slowdownRoutine = Engine::StartRoutine(this, SlowdownRoutine(card->Duration()));
}

Engine::Routine FirstPersonController::SlowdownRoutine(float duration) {
    co_await Engine::Wait::Seconds(duration);
    slowdownRoutine = Engine::RoutineHandle();
    slowdownMovementSpeedMultiplier = 1.0f;
    if (Engine::Component* screen = GameplayScreen()) screen->CallOperation("SetIceStateActive", false);
}

// ---- Gameplay-screen marks ------------------------------------------------------------------------

Engine::Component* FirstPersonController::GameplayScreen() {
    // The search walks the whole screen host, so a found screen is kept while it lives.
    if (!gameplayScreen.IsAlive()) gameplayScreen = Engine::Ref<Engine::Component>(SearchGameplayScreen());
    // While no screen is found, each call searches again, and SetMoveState calls this every frame.
    return gameplayScreen.IsAlive() ? gameplayScreen.Get() : nullptr;
}

void FirstPersonController::SetMoveState(bool moving) {
    Engine::Component* screen = GameplayScreen();
    // Leaves the flag untouched, so a mark that is due gets sent once a screen exists.
    if (screen == nullptr) return;
    // The margin keeps a neutral factor of 1 from showing the mark. A speed card at 1.2 under
    // shackles at 0.5 gives 0.6 and shows none. The flag below limits the calls to actual changes.
    const bool on = moving && CardFactor() > 1.01f;
    if (on && !isMoveEffectActive) {
        screen->CallOperation("SetSpeedStateActive", true);
        isMoveEffectActive = true;
    } else if (isMoveEffectActive && !on) {
        screen->CallOperation("SetSpeedStateActive", false);
        isMoveEffectActive = false;
    }
}

// ---- Card reveal ----------------------------------------------------------------------------------

void FirstPersonController::OnTeam1CardsActivated() {
    const Morvent::Cards::CardsManager::Cards& cards = Global::CardsManager().Team1Cards();
    const CardConfig* best = nullptr;
    for (const CardConfig* card : cards) {
        // Picks the card with the most shards; the strict comparison keeps the first on a tie, so
        // 3, 5, 5 yields the second card.
        if (card != nullptr && (best == nullptr || card->Shards() > best->Shards())) best = card;
    }
    if (best == nullptr) return;
    activatedCard = best;
    // Hidden from here until the callback started by OnCardBreaked shows it again; without a card
    // this point is not reached and the inventory stays as it is.
    if (Engine::SceneObject* holder = inventoryObject.Get()) holder->SetActive(false);
}

void FirstPersonController::OnRoundStarted() {
    // The reveal depends on OnTeam1CardsActivated having chosen a card before the round starts.
    if (activatedCard == nullptr) return;
    if (Engine::SceneObject* hands = cardHands.Get()) hands->SetActive(true);
    SetActiveAll(cardHandsBeforeVFX, true);
    SetActiveAll(cardHandsAfterVFX, false);
    if (Morvent::Animations::AnimationEventsInterceptor* events = cardHandsAnimationEventsInterceptor.Get()) {
        // Both handlers take themselves off when their event arrives, so each runs once per
        // reveal.
        events->Subscribe("Break", this, &FirstPersonController::OnCardBreaked);
        events->Subscribe("BreakSound", this, &FirstPersonController::PlayBreakSound);
    }
    const std::shared_ptr<Engine::Sprite> icon = activatedCard->Icon().Get();
    Engine::MaterialPropertyBlock block;
    // The block overrides the texture on these renderers only and leaves their shared material
    // unchanged. A card without an icon passes a null texture.
    block.SetTexture("_BaseMap", icon != nullptr ? icon->GetTexture() : nullptr);
    for (const Engine::Ref<Engine::Renderer>& renderer : cardRenderers) {
        if (Engine::Renderer* face = renderer.Get()) face->SetPropertyBlock(block);
    }
}

void FirstPersonController::OnCardBreaked() {
    if (Morvent::Animations::AnimationEventsInterceptor* events = cardHandsAnimationEventsInterceptor.Get()) {
        events->Unsubscribe("Break", this, &FirstPersonController::OnCardBreaked);
    }
    SetActiveAll(cardHandsBeforeVFX, false);
    SetActiveAll(cardHandsAfterVFX, true);
    // The boot scene's routine host outlives this body: the callback holds references that read empty once
    // the body has been replaced.
    const Engine::Ref<Engine::SceneObject> hands = cardHands;
    const Engine::Ref<Engine::SceneObject> holder = inventoryObject;
    // The delay leaves the broken card in view before the hands give way to the inventory.
    Morvent::RoutinesHolder::InvokeAfterDelay(1.1f, [hands, holder] {
        if (Engine::SceneObject* h = hands.Get()) h->SetActive(false);
        if (Engine::SceneObject* w = holder.Get()) w->SetActive(true);
    });
}

// Runs on its own animation event, independent of OnCardBreaked, so the two may arrive in either
// order.
void FirstPersonController::PlayBreakSound() {
    cardBreakSound.Play();
    if (Morvent::Animations::AnimationEventsInterceptor* events = cardHandsAnimationEventsInterceptor.Get()) {
        events->Unsubscribe("BreakSound", this, &FirstPersonController::PlayBreakSound);
    }
}

}  // namespace Quenra::Vexhold
