/*
 * Runs one gun from trigger to hit and keeps its holder, animator, HUD and motion component in
 * step with it. OnCreate sets up what hangs on the preset, OnFirstFrame fills the ammunition state
 * and subscribes to the touch hub and the card event, and OnFrame then works in a fixed order:
 * input, holder speed, clamping, shot, display. A shot passes from Fire through FireDone to
 * FirePellet, which launches a projectile or casts a ray, while ApplyFireOnce takes the round and
 * gives recoil, shake and sound. These steps share IsFiring, remainingAmmoCount, shots and
 * fireTimer, so their order matters. Most entry points return early without a preset.
 */
#include "Vexhold/Scripts/Weapons/Firearm.h"

#include <algorithm>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "MobileInput/Scripts/MobileInputController.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterInput.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Character/ICharacterController.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "Vexhold/Scripts/Inventory/ItemInput.h"
#include "Vexhold/Scripts/Managers/PauseMenu.h"
#include "Vexhold/Scripts/VexholdUtility.h"
#include "Vexhold/Scripts/Weapons/FPSMotion.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "Vexhold/Scripts/Weapons/GamepadManager.h"
#include "Vexhold/Scripts/Weapons/IWeaponHUD.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Firearm)

namespace Quenra::Vexhold {

using Kettrel::MobileInput::MobileInputController;
using Morvent::EventBus;
using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// Distance (m) of the far fire location along the muzzle's forward.
constexpr float kFarFireDistance = 1500.0f;
// Rounds in the pool of a gun that has no inventory pool: reloads take from it and never run it down.
constexpr int kUnlimitedPoolRounds = 100;
// Rates (per second, times the motion's sprint speed) at which the animator's sprint amount follows the
// holder's tactical sprint: slowly into it, quickly out of it, and back to 0 while aiming or firing.
constexpr float kSprintInRate = 0.2f;
constexpr float kSprintOutRate = 5.0f;
constexpr float kSprintCancelRate = 2.0f;
// A dropped gun's spin: the throw's force times this, upward.
constexpr float kDropTorqueFactor = 3.0f;
// Per second at which the firing amount falls from 1 once the trigger is released.
constexpr float kFiringAmountDecay = 10.0f;

// The scene-wide holder of that name, created empty at the root of the active scene when missing.
Engine::SceneObject* FindOrCreateHolder(const char* name) {
    // The lookup comes first so that guns share one holder: the first gun creates it at the root
    // and later ones find it. Objects parented there do not move along with the gun.
    if (Engine::SceneObject* found = Engine::World::Get().FindObject(name)) return found;
    return Engine::SceneObject::Create(name);
}

}  // namespace

// ---- Life cycle ------------------------------------------------------------------------------------

void Firearm::OnCreate() {
    // Without a preset nothing below is set up: no holders, no far location, no HUD. The later
    // callbacks therefore test the preset again instead of relying on this one.
    if (preset == nullptr) {
        Engine::Log::Error("Firearm is not setup due to null preset");
        return;
    }
    Setup(preset->Name, preset->replacement, nullptr);
    Engine::SceneObject* self = Owner();
    characterManager = Engine::Ref<CharacterManager>(self->GetComponentInParent<CharacterManager>());
    attachmentsManager =
        Engine::Ref<FirearmAttachmentsManager>(self->GetComponent<FirearmAttachmentsManager>());
    projectilesParent = Engine::Ref<Engine::SceneObject>(FindOrCreateHolder("Projectiles"));
    casingsParent = Engine::Ref<Engine::SceneObject>(FindOrCreateHolder("Casings"));
    SetFirearm(this);

    // Only a muzzle assigned by now gets a far location. The fallback muzzle chosen in
    // OnFirstFrame comes too late for it, which is why UpdateHUD tests farFireLocation before
    // using it.
    if (Engine::Transform* muzzle = _muzzle.Get()) {
        // Measured from the scene origin along the muzzle's forward, then carried by the muzzle.
        Engine::SceneObject* far = Engine::SceneObject::Create("Far Fire Location", muzzle->Owner());
        far->GetTransform()->SetPosition(muzzle->Forward() * kFarFireDistance);
        farFireLocation = Engine::Ref<Engine::Transform>(far->GetTransform());
    }
    // Gathers the particle systems under the gun once, so a shot does not have to search the
    // hierarchy. FirePellet plays all of them except rechargingVFX.
    vfx.clear();
    for (Engine::ParticleSystem* system : self->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        vfx.emplace_back(system);
    }
    if (FPSMotion* motion = GetMotion()) motion->firearm = Engine::Ref<Firearm>(this);

    // The HUD is a copy of the template made under the gun's object. HUD() looks for IWeaponHUD on
    // the copy's own object, so the component has to sit on the template's root.
    if (preset->canves != nullptr) {
        Engine::SceneObject* copy = Engine::Instantiate(preset->canves, self);
        hudObject = Engine::Ref<Engine::SceneObject>(copy);
        if (IWeaponHUD* hud = HUD()) hud->Setup(this, preset->crosshair);
    }
}

// OnDisable destroys the audio sources on this object, so the players have to be equipped again
// each time the gun is enabled, not just once at creation. A reload cut off by disabling does not
// resume, as its state is cleared here.
void Firearm::OnEnable() {
    CancelReload();
    IsReloading = false;
    if (preset == nullptr) return;
    Engine::SceneObject* self = Owner();
    if (preset->fire != nullptr) fireAudio.Equip(self, preset->fire);
    if (preset->fireTail != nullptr) fireTailAudio.Equip(self, preset->fireTail);
    if (preset->reloadAudio != nullptr) reloadAudio.Equip(self, preset->reloadAudio);
    if (preset->reloadEmptyAudio != nullptr) reloadEmptyAudio.Equip(self, preset->reloadEmptyAudio);
}

// Looks the holder up again, so a gun put under a character after OnCreate still finds it. The
// return on a null preset comes before both subscriptions, and their flags then stay false for
// OnDestroy.
void Firearm::OnFirstFrame() {
    characterManager = Engine::Ref<CharacterManager>(Owner()->GetComponentInParent<CharacterManager>());
    if (Engine::Transform* model = recoilTranform.Get()) defaultRecoilPosition = model->LocalPosition();
    if (preset == nullptr) return;

    ChooseSprayPatterns();
    // The magazine starts with the preset's reserve, which may exceed its capacity: with a reserve
    // of 40 and a capacity still at 30 when OnFrame clamps, the gun starts with 30 rounds.
    remainingAmmoCount = preset->reserve;
    magazineCapacity = preset->magazineCapacity;
    // True from the start for a selective gun, so the first press of the mode switch turns it
    // false and selects SemiAuto.
    autoFireMode = preset->fireMode == FireMode::Selective;
    // A gun without these pivots uses its own transform, so shots, the crosshair ray and casings
    // still have an origin.
    if (_muzzle.Get() == nullptr) _muzzle = Engine::Ref<Engine::Transform>(GetTransform());
    if (casingEjectionPort.Get() == nullptr)
        casingEjectionPort = Engine::Ref<Engine::Transform>(GetTransform());
    IsReloading = false;
    if (Inventory* inventory = GetInventory()) {
        // FindAmmunition gives a plain pointer, so the loop looks for the shared pointer to the
        // same pool. The gun then shares the pool with the inventory and sees every change to its
        // amount. Without a match ammoProfile stays null and OnFrame gives the gun a pool of its
        // own.
        const AmmoProfile* found = inventory->FindAmmunition(preset->ammoType.get());
        for (const AmmoProfilePtr& pool : inventory->Ammo()) {
            if (found != nullptr && pool.get() == found) ammoProfile = pool;
        }
        ResetHolderSpeed();
    }
    currentFireAudio = preset->fire;
    if (MobileInputController* hub = MobileInputController::Instance()) {
        hub->FireStarted.Add(this, &Firearm::OnFireStarted);
        hub->FireEnded.Add(this, &Firearm::OnFireEnded);
        subscribedToHub = true;
    }
    // Cards already active when the gun appears: the magazine cards first, BigMagazine before MoreAmmo.
    Morvent::Cards::CardsManager& cards = Global::CardsManager();
    for (ECardType type : {ECardType::BigMagazine, ECardType::MoreAmmo, ECardType::Damage}) {
        const CardConfig* card = nullptr;
        if (cards.IsCardActive(EMatchMemberTeam::Team1, type, card) && card != nullptr) {
            OnCardActivated(EMatchMemberTeam::Team1, card);
        }
    }
    // Added after the loop above: cards active before this point are applied there, and later ones
    // arrive through the event.
    EventBus::CardActivated.AddListener(this, &Firearm::OnCardActivated);
    subscribedToCards = true;
}

// ApplyMovementSpeeds writes the holder's speeds each frame, so they have to be reset when the gun
// stops running, or the holder would keep this gun's last values.
void Firearm::OnDisable() {
    CancelReload();
    if (GetInventory() != nullptr && characterManager.Get() != nullptr) ResetHolderSpeed();
    // Takes every audio source on the gun's object, whoever added it. A source that has to outlive
    // a disable belongs on another object.
    for (Engine::AudioSource* source : Owner()->GetComponents<Engine::AudioSource>()) Engine::Destroy(source);
}

void Firearm::OnDestroy() {
    ResetHolderSpeed();
    // The flag records that the hub existed in OnFirstFrame. The instance is fetched again because
    // the hub may already be gone when the gun is destroyed.
    if (subscribedToHub) {
        if (MobileInputController* hub = MobileInputController::Instance()) {
            hub->FireStarted.Remove(this, &Firearm::OnFireStarted);
            hub->FireEnded.Remove(this, &Firearm::OnFireEnded);
        }
    }
    if (subscribedToCards) EventBus::CardActivated.RemoveListener(this, &Firearm::OnCardActivated);
}

void Firearm::ResetHolderSpeed() {
    const CharacterManager* hub = characterManager.Get();
    if (ICharacterController* holder = hub != nullptr ? hub->character.Get() : nullptr) holder->ResetSpeed();
}

// ---- Frame loop ------------------------------------------------------------------------------------

void Firearm::OnFrame() {
    // Every later step of the frame reads the preset without testing it, so this return has to
    // stay first.
    if (preset == nullptr) {
        Engine::Log::Error("Firearm on " + Owner()->Name() +
                           " has no preset. Firearm wouldn't function please stop play mode and assign "
                           "preset in order to function correctly.");
        return;
    }
    // A scripted reload ends as soon as the magazine is full. Doing this before the input step
    // lets the motion component receive the finished state in the same frame.
    if (preset->reloadMethod == ReloadType::Scripted && IsReloading &&
        remainingAmmoCount >= magazineCapacity) {
        IsReloading = false;
    }
    // Has to precede the input step, which reloads only with a pool present, and the reads of
    // amount below.
    if (ammoProfile == nullptr) {
        ammoProfile = std::make_shared<AmmoProfile>();
        ammoProfile->data = std::make_shared<AmmoProfileData>(kNoAmmoDataName);
        ammoProfile->amount = kUnlimitedPoolRounds;
    }
    remainingAmmoTypeCount = ammoProfile->amount;

    // Sets IsFiring for this frame. The holder speed, the shot and the animator below all depend
    // on it, so it runs before them.
    HandleTriggerInput();
    ApplyMovementSpeeds();

    if (ammoProfile->amount <= 0) IsReloading = false;
    UpdateSpray();

    // A shot can take the count below zero: with alwaysApplyFire, five pellets fired at once from
    // 2 rounds leave -3, and this line makes it 0 in the next frame. The inner max keeps the upper
    // bound from falling under the lower one, for which std::clamp is undefined.
    remainingAmmoCount = std::clamp(remainingAmmoCount, 0, std::max(magazineCapacity, 0));
    if (shots >= preset->shotCount) shots = 0;

    // Entered on every frame in which the gun is firing. The shot interval is tested inside Fire,
    // so OnFire is raised per firing frame, not per shot.
    if (IsFiring) {
        Fire();
        events.OnFire.Invoke();
        StopReloadPlayers();
    }
    UpdateAnimator();
    UpdateHUD();
    if (Engine::Animator* animator = GetAnimator()) animator->SetFloat("RechargeSpeed", rechargeSpeed);
}

void Firearm::ApplyMovementSpeeds() {
    if (!preset->useMovement) return;
    const CharacterManager* hub = characterManager.Get();
    ICharacterController* holder = hub != nullptr ? hub->character.Get() : nullptr;
    if (holder == nullptr) return;
    const FPSMotion* motion = GetMotion();
    const bool relief = motion != nullptr && motion->afterShotRelief;
    // Firing, or the relief after a shot, wins over aiming. Passing one value for walk, run and
    // tactical sprint means sprinting gains nothing in these states. The relief keeps the firing
    // speed until the motion's ResetSprint clears it.
    if (IsFiring || relief) {
        const float s = preset->Movement_FireWalkSpeed;
        holder->SetSpeed(s, s, s);
    } else if (IsAiming()) {
        const float s = preset->Movement_AimWalkSpeed;
        holder->SetSpeed(s, s, s);
    } else {
        holder->SetSpeed(preset->Movement_WalkSpeed, preset->Movement_RunSpeed,
                         preset->Movement_TacticalSprintSpeed);
    }
}

void Firearm::UpdateAnimator() {
    Engine::Animator* animator = GetAnimator();
    if (animator == nullptr) return;
    const FPSMotion* motion = GetMotion();
    animator->SetBool("Is Reloading", IsReloading);
    animator->SetInt("Ammo", remainingAmmoCount);
    animator->SetFloat("ADS Amount", motion != nullptr ? motion->ADSAmount : 0.0f);

    const float dt = Engine::Time::Delta();
    // Without a motion component the speed is 0, so the interpolation below does not move and the
    // sprint amount keeps its value.
    const float sprintSpeed = motion != nullptr ? motion->sprintSpeed : 0.0f;
    const CharacterManager* hub = characterManager.Get();
    const ICharacterController* holder = hub != nullptr ? hub->character.Get() : nullptr;
    if (!IsAiming() && !IsFiring) {
        const float target = holder != nullptr ? holder->TacticalSprintAmount() : 0.0f;
        const float rate = target > 0.0f ? kSprintInRate : kSprintOutRate;
        // With a sprint speed of 4 and a frame of 0.02 s, the step is 0.02 x 4 x 0.2 = 0.016 of
        // the remaining way into the sprint and 0.02 x 4 x 5 = 0.4 out of it. The cap at 1 matters
        // on long frames: 0.1 s on the way out would give 2 and overshoot the target.
        tacticalSprintAmount =
            Engine::Mathf::Lerp(tacticalSprintAmount, target, std::min(dt * sprintSpeed * rate, 1.0f));
    } else {
        tacticalSprintAmount = Engine::Mathf::Lerp(tacticalSprintAmount, 0.0f,
                                                   std::min(dt * sprintSpeed * kSprintCancelRate, 1.0f));
    }
    animator->SetFloat("Sprint Amount", tacticalSprintAmount);
}

void Firearm::UpdateHUD() {
    IWeaponHUD* hud = HUD();
    if (hud == nullptr) return;
    hud->UpdateUI();
    ICrosshair* crosshair = hud->GetCrosshair();
    if (crosshair == nullptr) return;
    crosshair->UpdateSize(currentSpray);
    // A floating crosshair marks what the muzzle points at, not the screen centre. If the ray hits
    // nothing, it falls back to the far location, or stays where it was when there is none.
    if (crosshair->HasFloatingRect() && _muzzle.Get() != nullptr) {
        Engine::RaycastHit hit;
        const Engine::Transform* muzzle = _muzzle.Get();
        if (Engine::Physics::Raycast(muzzle->Position(), muzzle->Forward(), hit)) {
            crosshair->SetFloatingTarget(hit.point);
        } else if (const Engine::Transform* far = farFireLocation.Get()) {
            crosshair->SetFloatingTarget(far->Position());
        }
    }
    // Without an inventory the crosshair's visibility is left alone. Otherwise aiming is tested
    // before sprinting, so a holder doing both sees no crosshair at all.
    if (GetInventory() == nullptr) return;
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* input = hub != nullptr ? hub->characterInput.Get() : nullptr;
    const bool sprinting = input != nullptr && input->sprintInput;
    if (IsAiming()) {
        crosshair->HideAll();
    } else if (sprinting) {
        crosshair->HideLines();
    } else {
        crosshair->Show();
    }
}

IWeaponHUD* Firearm::HUD() const {
    const Engine::SceneObject* copy = hudObject.Get();
    return copy != nullptr ? copy->GetComponent<IWeaponHUD>() : nullptr;
}

// ---- Trigger ---------------------------------------------------------------------------------------

void Firearm::HandleTriggerInput() {
    ItemInput* input = GetItemInput();
    if (input == nullptr) return;
    FPSMotion* motion = GetMotion();
    const CharacterManager* hub = characterManager.Get();
    const CharacterInput* characterInput = hub != nullptr ? hub->characterInput.Get() : nullptr;
    // Runs before IsFiring is worked out below, so the motion component gets the firing state of
    // the previous frame.
    if (motion != nullptr) {
        motion->isCrouching = characterInput != nullptr && characterInput->crouchInput;
        motion->IsReloading = IsReloading;
        motion->IsFiring = IsFiring;
        motion->IsRecharging = IsRecharging();
    }
    // A drop force of 2 gives a push of 2 downward and a torque of 6 upward. Without an inventory
    // the force is 1. The method carries on after the drop, so the trigger is still evaluated in
    // this frame.
    if (input->dropInput) {
        const float force = GetInventory() != nullptr ? GetInventory()->DropForce() : 1.0f;
        Drop(Engine::Vector3::Down() * force, Engine::Vector3::Up() * (kDropTorqueFactor * force), this);
    }
    MobileInputController* touch = MobileInputController::Instance();
    if (preset->useFire) {
        // Selective is not a way of firing in itself: it is replaced here by the mode currently
        // selected, so the tests below see only the effective mode.
        FireMode mode = preset->fireMode;
        if (mode == FireMode::Selective) {
            if (input->fireModeSwitchInput) {
                autoFireMode = !autoFireMode;
                currentSelectiveFireMode = autoFireMode ? FireMode::Auto : FireMode::SemiAuto;
                events.OnFireModeChange.Invoke();
            }
            mode = currentSelectiveFireMode;
        }
        // In semi-automatic mode the hub's flag is copied each frame. In automatic mode fireInput
        // is held between OnFireStarted and OnFireEnded and must not be overwritten here.
        if (mode == FireMode::SemiAuto && touch != nullptr) fireInput = touch->isFiring;
        // Recomputed from scratch each frame, so an empty magazine, the recharging animation or a
        // pause stops the fire even while the trigger is held, and it resumes by itself if
        // fireInput is still set.
        IsFiring = fireInput && remainingAmmoCount > 0 && !IsRecharging() && !VexholdUtility::IsPaused();
        if (ammoProfile != nullptr) {
            if (touch != nullptr && touch->isReloading) Reload();
            if (fireInput && remainingAmmoCount <= 0 && preset->automaticReload) Reload();
        }
    }
    // Firing, sprinting or reloading refills the timer. With a preset delay of 10, the weapon is
    // lowered once 10 seconds have passed without any of them. Aiming does not refill it here. The
    // delay comes from the preset, not from the motion's own lowerdDelay.
    if (motion != nullptr && motion->Use_LowerdPos) {
        const bool sprinting = characterInput != nullptr && characterInput->sprintInput;
        if (IsFiring || sprinting || IsReloading) {
            motion->lowerdTimer = preset->lowerdDelay;
        } else if (motion->lowerdTimer > 0.0f) {
            motion->lowerdTimer -= Engine::Time::Delta();
        }
        motion->IsLowerd = motion->lowerdTimer <= 0.0f;
    }
}

// Latches the trigger for automatic fire only, as semi-automatic fire reads the hub's flag in
// HandleTriggerInput.
void Firearm::OnFireStarted() {
    if (preset == nullptr) return;
    if (preset->fireMode == FireMode::Auto ||
        (preset->fireMode == FireMode::Selective && currentSelectiveFireMode == FireMode::Auto)) {
        fireInput = true;
    }
}

// Clears the trigger whatever the mode, so switching modes while it is held cannot leave it
// latched after the release.
void Firearm::OnFireEnded() {
    fireInput = false;
}

// ---- Firing ----------------------------------------------------------------------------------------

void Firearm::Fire() {
    const Engine::Transform* muzzle = _muzzle.Get();
    if (muzzle == nullptr) return;
    Fire(muzzle->Forward());
}

void Firearm::Fire(const Engine::Vector3& direction) {
    if (preset == nullptr) return;
    const float now = Engine::Time::Now();
    // fireTimer is the earliest time of the next shot, and the test is strict. With an interval of
    // 0.1 s and a shot at 2.00, a call at 2.05 is refused and one at 2.11 passes. The next
    // interval counts from 2.11, so lost time is not made up and a frame yields one shot at most.
    if (!(now > fireTimer)) return;
    // The pause menu blocks only a body that is locally owned. Guns of other actors, or without an
    // actor, are not held back here.
    const Actor* body = GetActor();
    const PauseMenu* pause = PauseMenu::Instance();
    if (body != nullptr && body->IsLocallyMine() && pause != nullptr && pause->Paused()) return;

    fireTimer = now + preset->ShotInterval();
    if (preset->allowFireWhileRecharging || !IsRecharging()) {
        // Restarts the pellet count before FireDone. Without alwaysApplyFire the whole shot costs
        // one round and gives one recoil and one sound, however many pellets it has. With it,
        // FireDone applies them per pellet, so eight pellets cost eight rounds.
        shots = 0;
        FireDone(direction);
        if (!preset->alwaysApplyFire) ApplyFireOnce();
    }
    if (GamepadManager* rumble = GamepadManager::Instance()) {
        rumble->BeginVibration(preset->gamepadVibrationAmountRight, preset->gamepadVibrationAmountLeft,
                               preset->gamepadVibrationDuration);
    }
}

void Firearm::FireDone() {
    const Engine::Transform* muzzle = _muzzle.Get();
    FireDone(muzzle != nullptr ? muzzle->Forward() : GetTransform()->Forward());
}

// The direction is not used: FirePellet reads the muzzle itself, so a delayed pellet goes where
// the muzzle points at that moment.
void Firearm::FireDone(const Engine::Vector3& /*direction*/) {
    if (preset == nullptr) return;
    // Every pellet of the shot fires before any of them takes its round off, so the magazine test below
    // sees the magazine as it was before the shot.
    int pellets = 0;
    bool next = true;
    while (next) {
        FirePellet();
        ++shots;
        ++pellets;
        next = false;
        // Without a delay the loop fires all pellets in this call. With one, each call fires a
        // single pellet and schedules the next, and shots carries the count across calls: a
        // shotCount of 3 and a delay of 0.05 s fire at about 0, 0.05 and 0.10 s. An empty magazine
        // ends the series early.
        if (shots < preset->shotCount && remainingAmmoCount > 0) {
            if (preset->shotDelay <= 0.0f) {
                next = true;
            } else {
                CallLater("FireDone", preset->shotDelay);
            }
        }
    }
    if (preset->alwaysApplyFire) {
        for (int i = 0; i < pellets; ++i) ApplyFireOnce();
    }
}

void Firearm::FirePellet() {
    // Drops a pending delayed pellet, so a new shot does not run alongside the rest of an older
    // one. FireDone schedules the next pellet only after this method returns, so that call
    // survives.
    CancelCalls("FireDone");
    for (const auto& system : vfx) {
        Engine::ParticleSystem* effect = system.Get();
        if (effect != nullptr && effect != rechargingVFX.Get()) effect->Play();
    }
    Engine::Transform* muzzle = _muzzle.Get() != nullptr ? _muzzle.Get() : GetTransform();
    // Asked for once per pellet, so the pellets of one shot can each take their own direction.
    const Engine::Vector3 spread = GetSpread(muzzle->Forward());
    if (preset->shootingMechanism == ShootingMechanism::Projectiles) {
        if (preset->projectile == nullptr) {
            Engine::Log::Error(
                preset->Name +
                "'s projectile field is null, the firearm will not fire assign it and try again.");
            return;
        }
        CreateProjectile(preset->projectile, this, muzzle, spread, preset->muzzleVelocity, preset->range,
                         projectilesParent.Get());
        return;
    }
    const Engine::Ray ray(muzzle->Position(), spread);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, preset->range, preset->hittableLayers))
        return;
    // Distance falloff; UpdateHits applies the factor a second time.
    const float t = preset->range != 0.0f ? hit.distance / preset->range : 0.0f;
    // With a range of 100, a hit at 25 gives t = 0.25 and a falloff of 0.75 times the curve's
    // value there. At the full range the first factor is 0, whatever the curve says. A range of 0
    // leaves t at 0 and so avoids the division.
    const float falloff = Engine::Mathf::Clamp01(1.0f - t) * preset->damageRangeCurve.Evaluate(t);
    const int pellets = std::max(preset->shotCount, 1);
    // Pellets that share one round also share its damage: 80 over 8 pellets is 10 each. With
    // alwaysApplyFire each pellet pays its own round and carries the full 80. The lower bound of 1
    // above keeps a shotCount of 0 from dividing by zero.
    const float pelletDamage =
        preset->alwaysApplyFire ? preset->damage : preset->damage / static_cast<float>(pellets);
    UpdateHits(this, nullptr, preset->defaultDecal, ray, hit, falloff * pelletDamage, falloff,
               preset->decalDirection);
}

void Firearm::ApplyFireOnce() {
    if (preset == nullptr) return;
    if (preset->useRecoil) ApplyRecoil();
    --remainingAmmoCount;
    if (Engine::Animator* animator = GetAnimator())
        animator->CrossFade("Fire", preset->fireTransition, 0, 0.0f);
    // A shot interrupts a reload in progress.
    CancelReload();
    const CharacterManager* hub = characterManager.Get();
    if (CameraManager* camera = hub != nullptr ? hub->cameraManager.Get() : nullptr) {
        camera->ShakeCameras(preset->cameraShake, preset->cameraShakeFadeOutTime);
    }
    if (preset->useAudio && currentFireAudio != nullptr) {
        fireAudio.Update(currentFireAudio);
        fireAudio.PlayOneShot(currentFireAudio);
        FPSMotion* motion = GetMotion();
        // The relief hangs on the sound branch: a shot without audio does not slow the holder
        // afterwards. It is also limited to guns whose motion uses the sprint pose.
        if (motion != nullptr && motion->Use_Sprinting) {
            motion->afterShotRelief = true;
            if (Owner()->IsActiveInTree())
                Engine::StartRoutine(this, motion->ResetSprint(preset->afterShotReliefTime));
        }
        if (preset->fireTail != nullptr) {
            // The previous tail is cut off first, so the tails of rapid fire do not pile up.
            fireTailAudio.Stop();
            fireTailAudio.PlayOneShot(preset->fireTail);
        }
    }
    if (preset->rechargingType == RechargingType::GasPowerd) ThrowCasing();
}

// Spawns the projectile with the muzzle's rotation, while its flight direction is the separate,
// spread one. Source may be null: the projectile then keeps the template's own scaling and damage
// curve. Returns null when the template, the muzzle or the Projectile component is missing.
Projectile* Firearm::CreateProjectile(const std::shared_ptr<Engine::ObjectTemplate>& projectileTemplate,
                                      Firearm* source, Engine::Transform* muzzle,
                                      const Engine::Vector3& direction, float speed, float range,
                                      Engine::SceneObject* parent) {
    if (projectileTemplate == nullptr || muzzle == nullptr) return nullptr;
    Projectile* projectile =
        Engine::Instantiate<Projectile>(projectileTemplate, muzzle->Position(), muzzle->Rotation(), parent);
    if (projectile == nullptr) return nullptr;
    projectile->direction = direction;
    const FirearmAttachmentsManager* attachments = source != nullptr ? source->AttachmentsManager() : nullptr;
    if (source != nullptr) {
        if (const CharacterManager* hub = source->characterManager.Get()) {
            // Hands on the shooter's velocity at the moment of the shot. The mover is looked for
            // on the character manager's own object, and without one the projectile's value stays
            // as it is.
            if (const Engine::CapsuleMover* mover = hub->Owner()->GetComponent<Engine::CapsuleMover>()) {
                projectile->shooterVelocity = mover->Velocity();
            }
        }
        projectile->SetSource(source);
        if (const FirearmData* data = source->preset.get()) {
            projectile->useAutoScaling = data->tracerRounds;
            projectile->scaleMultipler = data->projectileSize;
            projectile->damageRangeCurve = data->damageRangeCurve;
        }
    }
    // Attachments scale the values here, so callers pass the preset's plain numbers: 400 with a
    // factor of 1.2 flies at 480. Without an attachments manager both factors are 1.
    projectile->speed = speed * (attachments != nullptr ? attachments->muzzleVelocity() : 1.0f);
    projectile->range = range * (attachments != nullptr ? attachments->range() : 1.0f);
    if (source != nullptr) source->Projectiles().emplace_back(projectile);
    return projectile;
}

// Copies the preset's numbers as they stand now, so a later change to the preset does not reach a
// ShotSource already made. Without a preset the struct's defaults remain. The const_cast is needed
// because the reference takes a non-const Firearm while this method is const.
Firearm::ShotSource Firearm::MakeShotSource() const {
    ShotSource source;
    source.firearm = Engine::Ref<Firearm>(const_cast<Firearm*>(this));
    source.shooter = Engine::Ref<Actor>(GetActor());
    source.characterManager = characterManager;
    if (const FirearmData* data = preset.get()) {
        source.impactForce = data->impactForce;
        source.decalSize = data->decalSize;
        source.damage = data->damage;
        source.muzzleVelocity = data->muzzleVelocity;
        source.shotCount = data->shotCount;
        source.shotDelay = data->shotDelay;
        source.alwaysApplyFire = data->alwaysApplyFire;
    }
    const FirearmAttachmentsManager* attachments = attachmentsManager.Get();
    source.damageMultiplier = attachments != nullptr ? attachments->damage() : 1.0f;
    return source;
}

// ---- Views -----------------------------------------------------------------------------------------

bool Firearm::isLocallyMine() const {
    // The test is whether the actor's character manager has a character controller, so an actor
    // without either counts as not local.
    const Actor* body = GetActor();
    const CharacterManager* hub = body != nullptr ? body->GetCharacterManager() : nullptr;
    return hub != nullptr && hub->character.Get() != nullptr;
}

float Firearm::FiringAmount() const {
    return IsFiring ? 1.0f : 1.0f - std::min(kFiringAmountDecay * Engine::Time::Delta(), 1.0f);
}

// The plain input flag. It can be true while the motion's own IsAiming is false, since that one
// also weighs its switch, the pull-back near walls and the reload rule.
bool Firearm::IsAiming() const {
    const ItemInput* input = GetItemInput();
    return input != nullptr && input->aimInput;
}

// The animation state on layer 0 is the only source, so the length of that state decides how long
// fire is held back. A gun without an animator never counts as recharging.
bool Firearm::IsRecharging() const {
    const Engine::Animator* animator = GetAnimator();
    if (animator == nullptr || preset == nullptr) return false;
    return animator->IsInState(preset->rechargingStateName, 0);
}

// Measures the magazine, not the pool: 12 rounds of 30 give 0.4. A capacity of 0 returns 0 instead
// of dividing by it.
float Firearm::GetReservePercentage() const {
    if (magazineCapacity == 0) return 0.0f;
    return static_cast<float>(remainingAmmoCount) / static_cast<float>(magazineCapacity);
}

}  // namespace Quenra::Vexhold
