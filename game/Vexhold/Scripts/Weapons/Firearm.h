#pragma once
// The weapon that shoots: a Weapon carried under the local player's inventory (bots shoot through their own
// controller, so every firearm belongs to the player and every card query here asks for Team1). All that
// characterises one gun lives in its shared preset (FirearmData); this component holds run-time state.
//
// Frame loop (every frame, with a preset): scripted reload end, the ammunition pool (an unlimited
// "No Ammo Data" pool when the inventory has none), trigger input and fire modes, the holder's speeds,
// spread, magazine clamp, the gated shot and OnFire, animator parameters, HUD and crosshair. Physics steps:
// recoil smoothing and the reload players. A trigger shot passes the fire-rate gate (Fire), fires its
// pellets (FireDone: a hitscan ray or a projectile each) and applies the per-shot effects once
// (ApplyFireOnce), or per pellet with alwaysApplyFire. Every hit goes to UpdateHits, shared with the
// projectiles.
//
// Timed steps are delayed calls by name on this component: "ApplyReload" (timed reload completion) and
// "FireDone" (the next pellet of a shot with a pellet delay); both are cancelled by name.
//
// Sections of Firearm.cpp: life cycle, frame loop, trigger, firing. FirearmReload.cpp: ammunition, reload,
// magazine cards. FirearmRecoil.cpp: recoil, spread, cases. FirearmHits.cpp: UpdateHits.

#include <memory>
#include <string>
#include <vector>

#include "GameAssets/Scripts/Cards/ECardType.h"
#include "GameAssets/Scripts/Matchmaking/EMatchMemberTeam.h"
#include "Vexhold/Scripts/Audio/Audio.h"
#include "Vexhold/Scripts/CallbackFunctions/Vector3Direction.h"
#include "Vexhold/Scripts/Inventory/Weapon.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "Vexhold/Scripts/Weapons/FirearmData.h"
#include "Vexhold/Scripts/Weapons/FirearmEvents.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ray.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Cards {
struct CardConfig;
}

namespace Quenra::Vexhold {

class Actor;
class CharacterManager;
class FirearmAttachmentsManager;
class ICrosshair;
class IWeaponHUD;
class Projectile;
class SprayPattern;

class Firearm : public Weapon {
public:
    // What a hit needs from the gun that fired it. A projectile keeps its own copy, taken at launch, so its
    // hits still resolve after the gun (or the body that carried it) is gone.
    struct ShotSource {
        Engine::Ref<Firearm> firearm;
        Engine::Ref<Actor> shooter;  // the firearm's body
        Engine::Ref<CharacterManager> characterManager;
        float impactForce = 10.0f;
        float decalSize = 1.0f;
        float damage = 20.0f;           // the preset's damage of one shot
        float muzzleVelocity = 250.0f;  // the preset's, without attachments
        int shotCount = 1;
        float shotDelay = 0.0f;
        bool alwaysApplyFire = false;
        float damageMultiplier = 1.0f;  // the attachments' damage multiplier at the time of the copy
    };

    template <class V>
    void Fields(V& v) {
        v("preset", preset);
        v("_muzzle", _muzzle);
        v("casingEjectionPort", casingEjectionPort);
        v("recoilTranform", recoilTranform);
        v("rechargingVFX", rechargingVFX);
        v("events", events);
        v("targetMaterial", targetMaterial);
        v("goldMaterial", goldMaterial);
        v("rechargeSpeed", rechargeSpeed);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("Fire", &Firearm::Fire);
        t.Add("FireDone", &Firearm::FireDone);
        t.Add("ApplyFireOnce", &Firearm::ApplyFireOnce);
        t.Add("Reload", &Firearm::Reload);
        t.Add("CancelReload", &Firearm::CancelReload);
        t.Add("StartReload", &Firearm::StartReload);
        t.Add("ApplyReload", &Firearm::ApplyReload);
        t.Add("ApplyReloadOnce", &Firearm::ApplyReloadOnce);
        t.Add("ResetReload", &Firearm::ResetReload);
        t.Add("ResetStates", &Firearm::ResetStates);
        t.Add("ApplyRecoil", &Firearm::ApplyRecoil);
        t.Add("ThrowCasing", &Firearm::ThrowCasing);
    }

    // ---- Firing (Firearm.cpp) ----
    // Fire(direction) along the muzzle's forward; nothing without a muzzle.
    void Fire();
    // One trigger shot through the fire-rate gate.
    void Fire(const Engine::Vector3& direction);
    // The pellets of one shot; the direction is handed on, the aim comes from the muzzle and the spread.
    void FireDone(const Engine::Vector3& direction);
    // The delayed pellet: FireDone along the muzzle's forward at the moment it runs.
    void FireDone();
    // The per-shot effects: recoil, one round, the fire animation, reload cancel, shake, sound, case.
    void ApplyFireOnce();
    // Spawns one projectile from `projectileTemplate` at the muzzle under `parent` and returns it.
    static Projectile* CreateProjectile(const std::shared_ptr<Engine::ObjectTemplate>& projectileTemplate,
                                        Firearm* source, Engine::Transform* muzzle,
                                        const Engine::Vector3& direction, float speed, float range,
                                        Engine::SceneObject* parent);
    // Resolves one hit of a hitscan pellet or a projectile (FirearmHits.cpp):
    // - firearm / source: the gun that fired, or the copy of its hit data a projectile carries; the gun
    //   (and its body) may be gone since the shot: the steps that need them are skipped and the damage
    //   comes from no one.
    // - projectile: the projectile that hit, null for a hitscan pellet; handed to the hit callbacks.
    // - defaultDecal: the decal placed at the hit unless the hit object has a CustomDecal; may be null.
    // - ray: the pellet's ray (or the projectile's path over its last frame), for the hit callbacks.
    // - hit: what was hit; nothing happens without an object, with IgnoreHitDetection, or on the shooter.
    // - damage: hit points before the falloff; the hitscan caller passes it already multiplied by the
    //   falloff, so a hitscan pellet deals damage x f x f x the attachments' damage multiplier.
    // - damageRangeFactor: the distance falloff f (0..1), applied here once more.
    // - decalDirection: the decal's axis that is turned to face out of the hit surface.
    static void UpdateHits(Firearm* firearm, Projectile* projectile,
                           const std::shared_ptr<Engine::ObjectTemplate>& defaultDecal,
                           const Engine::Ray& ray, const Engine::RaycastHit& hit, float damage,
                           float damageRangeFactor, Vector3Direction decalDirection);
    static void UpdateHits(const ShotSource& source, Projectile* projectile,
                           const std::shared_ptr<Engine::ObjectTemplate>& defaultDecal,
                           const Engine::Ray& ray, const Engine::RaycastHit& hit, float damage,
                           float damageRangeFactor, Vector3Direction decalDirection);
    // The copy of this firearm's hit data (live references and the preset's values).
    ShotSource MakeShotSource() const;

    // Touch hub listeners.
    void OnFireStarted();
    void OnFireEnded();
    // Bus listener: MoreAmmo, BigMagazine and Damage for Team1.
    void OnCardActivated(Morvent::Matchmaking::EMatchMemberTeam team, const Morvent::Cards::CardConfig* card);

    // ---- Ammunition and reload (FirearmReload.cpp) ----
    void Reload();
    void StartReload();
    void ApplyReload();
    void ApplyReloadOnce(int amount);
    void CancelReload();
    void ResetReload() { IsReloading = false; }
    void ResetStates() { IsReloading = false; }

    // ---- Recoil, spread, cases (FirearmRecoil.cpp) ----
    void ApplyRecoil();
    Engine::Vector3 GetSpread(const Engine::Vector3& direction) const;
    void ThrowCasing();

    // ---- Views ----
    // The firearm is the local player's: its holder's hub has a movement controller.
    bool isLocallyMine() const;
    // 1 while firing, else 1 - min(10 x frame time, 1).
    float FiringAmount() const;
    bool IsAiming() const;
    // The animator's current state on layer 0 is the preset's recharging state; false without an animator.
    bool IsRecharging() const;
    // Magazine rounds / capacity (0 for a zero capacity).
    float GetReservePercentage() const;

    const std::shared_ptr<FirearmData>& Preset() const { return preset; }
    void SetPreset(std::shared_ptr<FirearmData> value) { preset = std::move(value); }
    FirearmAttachmentsManager* AttachmentsManager() const { return attachmentsManager.Get(); }
    CharacterManager* HolderCharacterManager() const { return characterManager.Get(); }
    Engine::Transform* Muzzle() const { return _muzzle.Get(); }
    Engine::Transform* FarFireLocation() const { return farFireLocation.Get(); }
    IWeaponHUD* HUD() const;
    FirearmEvents& Events() { return events; }
    // Rounds in the magazine.
    int RemainingAmmoCount() const { return remainingAmmoCount; }
    void SetRemainingAmmoCount(int value) { remainingAmmoCount = value; }
    int RemainingAmmoTypeCount() const { return remainingAmmoTypeCount; }
    int MagazineCapacity() const { return magazineCapacity; }
    void SetMagazineCapacity(int value) { magazineCapacity = value; }
    bool IsBigMagazineApplied() const { return isBigMagazineApplied; }
    // The reserve pool in use (the inventory's, or the firearm's own unlimited one), or nullptr.
    AmmoProfile* GetAmmoProfile() const { return ammoProfile.get(); }
    void SetAmmoProfile(AmmoProfilePtr pool) { ammoProfile = std::move(pool); }
    const std::shared_ptr<AudioProfile>& CurrentFireAudio() const { return currentFireAudio; }
    void SetCurrentFireAudio(std::shared_ptr<AudioProfile> value) { currentFireAudio = std::move(value); }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& VFX() const { return vfx; }
    void SetVFX(std::vector<Engine::Ref<Engine::ParticleSystem>> value) { vfx = std::move(value); }
    FireMode CurrentSelectiveFireMode() const { return currentSelectiveFireMode; }
    float FireTimer() const { return fireTimer; }
    int Shots() const { return shots; }
    float CurrentSpray() const { return currentSpray; }
    float TacticalSprintAmount() const { return tacticalSprintAmount; }
    const SprayPattern* HipSprayPattern() const { return sprayPattern.get(); }
    const SprayPattern* AimSprayPattern() const { return aimSprayPattern.get(); }
    Engine::Vector3 CurrentRecoilPosition() const { return currentRecoilPosition; }
    Engine::Vector3 CurrentRecoilRotation() const { return currentRecoilRotation; }
    bool FireInput() const { return fireInput; }

    // Runtime flags.
    bool IsFiring = false;     // the trigger is effectively pulled this frame
    bool IsReloading = false;  // a reload is in progress

    static constexpr const char* kNoAmmoDataName = "No Ammo Data";

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleTriggerInput();
    void ApplyMovementSpeeds();
    void UpdateAnimator();
    void UpdateHUD();
    // One pellet's muzzle effects and its ray or projectile.
    void FirePellet();
    void ApplyMagazineCard(Morvent::Cards::ECardType type, float value);
    void ApplyGoldMaterial();
    void UpdateSpray();
    void ChooseSprayPatterns();
    void StopReloadPlayers();
    void ResetHolderSpeed();
    bool IsUnlimitedPool() const;

    // Authored.
    std::shared_ptr<FirearmData> preset;     // without it the firearm does nothing
    Engine::Ref<Engine::Transform> _muzzle;  // origin and forward of shots; own transform when unset
    Engine::Ref<Engine::Transform> casingEjectionPort;  // own transform when unset
    Engine::Ref<Engine::Transform> recoilTranform;      // the model part moved by visual recoil
    Engine::Ref<Engine::ParticleSystem> rechargingVFX;  // case-ejection effect, not a muzzle effect
    FirearmEvents events;
    std::shared_ptr<Engine::Material> targetMaterial;  // replaced by the Damage card
    std::shared_ptr<Engine::Material> goldMaterial;
    float rechargeSpeed = 1.0f;  // copied to the animation parameter "RechargeSpeed" every frame

    // Runtime.
    AmmoProfilePtr ammoProfile;
    Engine::Ref<Engine::SceneObject> hudObject;
    Engine::Ref<FirearmAttachmentsManager> attachmentsManager;
    Engine::Ref<CharacterManager> characterManager;
    std::vector<Engine::Ref<Engine::ParticleSystem>> vfx;
    FireMode currentSelectiveFireMode = FireMode::Auto;
    float fireTimer = 0.0f;  // game time after which the next shot may fire
    int shots = 0;           // pellets fired in the current shot
    std::shared_ptr<AudioProfile> currentFireAudio;
    float currentSpray = 0.0f;
    float tacticalSprintAmount = 0.0f;
    std::shared_ptr<SprayPattern> sprayPattern;
    std::shared_ptr<SprayPattern> aimSprayPattern;
    Engine::Ref<Engine::Transform> farFireLocation;
    Engine::Ref<Engine::SceneObject> projectilesParent;
    Engine::Ref<Engine::SceneObject> casingsParent;
    bool fireInput = false;
    Audio fireAudio;
    Audio fireTailAudio;
    Audio reloadAudio;
    Audio reloadEmptyAudio;
    int remainingAmmoCount = 0;
    int remainingAmmoTypeCount = 0;
    int magazineCapacity = 0;
    bool autoFireMode = false;
    bool isBigMagazineApplied = false;
    bool subscribedToHub = false;
    bool subscribedToCards = false;
    // Recoil state: degrees for rotations, local units for positions.
    Engine::Vector3 defaultRecoilPosition;
    Engine::Vector3 currentRecoilPosition;
    Engine::Vector3 currentRecoilRotation;
    Engine::Vector3 recoilRotationOutput;
};

}  // namespace Quenra::Vexhold
