#pragma once
// The preset of one gun: a shared configuration asset ("Presets/Firearms/<Name>") that every copy of the
// gun reads and none writes. Everything that characterises the gun lives here; the Firearm component holds
// only run-time state. Defaults are those of a new preset. Units: seconds, scene units, degrees.
//
// Sections of the field list: identity and templates, mechanism, ballistics, spread and animation, pellets,
// rumble, ammunition and reload, recoil, movement, sounds, switches.

#include <cstdint>
#include <memory>
#include <string>

#include "Vexhold/Scripts/Audio/AudioProfile.h"
#include "Vexhold/Scripts/CallbackFunctions/Vector3Direction.h"
#include "Vexhold/Scripts/Weapons/AmmoProfile.h"
#include "Vexhold/Scripts/Weapons/FirearmEnums.h"
#include "Vexhold/Scripts/Weapons/SprayPattern.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class FirearmData : public Engine::Asset {
public:
    FirearmData();

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("replacement", replacement);
        v("canves", canves);
        v("crosshair", crosshair);
        v("shootingMechanism", shootingMechanism);
        v("rechargingType", rechargingType);
        v("fireMode", fireMode);
        v("fireRateUnit", fireRateUnit);
        v("casingDirection", casingDirection);
        v("hittableLayers", hittableLayers);
        v("projectile", projectile);
        v("casing", casing);
        v("defaultDecal", defaultDecal);
        v("decalDirection", decalDirection);
        v("fireRate", fireRate);
        v("muzzleVelocity", muzzleVelocity);
        v("ejectionVelocity", ejectionVelocity);
        v("impactForce", impactForce);
        v("damage", damage);
        v("range", range);
        v("damageRangeCurve", damageRangeCurve);
        v("sprayPattern", sprayPattern);
        v("aimSprayPattern", aimSprayPattern);
        v("fireTransition", fireTransition);
        v("rechargingStateName", rechargingStateName);
        v("allowFireWhileRecharging", allowFireWhileRecharging);
        v("casingRotationFactor", casingRotationFactor);
        v("lowerdDelay", lowerdDelay);
        v("tracerRounds", tracerRounds);
        v("projectileSize", projectileSize);
        v("decalSize", decalSize);
        v("afterShotReliefTime", afterShotReliefTime);
        v("shotCount", shotCount);
        v("shotDelay", shotDelay);
        v("alwaysApplyFire", alwaysApplyFire);
        v("gamepadVibrationAmountRight", gamepadVibrationAmountRight);
        v("gamepadVibrationAmountLeft", gamepadVibrationAmountLeft);
        v("gamepadVibrationDuration", gamepadVibrationDuration);
        v("ammoType", ammoType);
        v("magazineCapacity", magazineCapacity);
        v("reserve", reserve);
        v("automaticReload", automaticReload);
        v("reloadMethod", reloadMethod);
        v("reloadTime", reloadTime);
        v("emptyReloadTime", emptyReloadTime);
        v("reloadStateName", reloadStateName);
        v("reloadTransitionTime", reloadTransitionTime);
        v("cameraRecoil", cameraRecoil);
        v("cameraShake", cameraShake);
        v("cameraShakeFadeOutTime", cameraShakeFadeOutTime);
        v("horizontalRecoil", horizontalRecoil);
        v("verticalRecoil", verticalRecoil);
        v("recoilPositionRoughness", recoilPositionRoughness);
        v("recoilRotationRoughness", recoilRotationRoughness);
        v("staticRecoilPosition", staticRecoilPosition);
        v("staticRecoilRotation", staticRecoilRotation);
        v("staticRecoilPositionAim", staticRecoilPositionAim);
        v("staticRecoilRotationAim", staticRecoilRotationAim);
        v("recoilPosition", recoilPosition);
        v("recoilRotation", recoilRotation);
        v("recoilRotationAim", recoilRotationAim);
        v("recoilPositionAim", recoilPositionAim);
        v("Movement_WalkSpeed", Movement_WalkSpeed);
        v("Movement_RunSpeed", Movement_RunSpeed);
        v("Movement_TacticalSprintSpeed", Movement_TacticalSprintSpeed);
        v("Movement_AimWalkSpeed", Movement_AimWalkSpeed);
        v("Movement_FireWalkSpeed", Movement_FireWalkSpeed);
        v("fire", fire);
        v("fireTail", fireTail);
        v("reloadAudio", reloadAudio);
        v("reloadEmptyAudio", reloadEmptyAudio);
        v("useFire", useFire);
        v("useRecoil", useRecoil);
        v("useMovement", useMovement);
        v("useAudio", useAudio);
    }

    // Seconds between two shots: fireRateUnit / fireRate (0 when fireRate is 0, so the gate never blocks).
    float ShotInterval() const;

    // Identity and templates.
    std::string Name;  // item name, HUD title, prefix of the attachment preference keys
    std::shared_ptr<Engine::ObjectTemplate> replacement;  // the pickup left when the item is dropped
    std::shared_ptr<Engine::ObjectTemplate> canves;       // the weapon HUD created under the firearm
    std::shared_ptr<Engine::ObjectTemplate> crosshair;    // the HUD's default crosshair

    // Mechanism.
    ShootingMechanism shootingMechanism = ShootingMechanism::Hitscan;
    RechargingType rechargingType = RechargingType::GasPowerd;
    FireMode fireMode = FireMode::Auto;
    FireRateUnit fireRateUnit = FireRateUnit::RoundPerMinute;
    Vector3Direction casingDirection = Vector3Direction::right;
    Engine::LayerMask hittableLayers = Engine::LayerMask::Everything();  // what the hitscan ray hits
    std::shared_ptr<Engine::ObjectTemplate> projectile;                  // a Projectile template
    std::shared_ptr<Engine::ObjectTemplate> casing;
    std::shared_ptr<Engine::ObjectTemplate> defaultDecal;
    Vector3Direction decalDirection = Vector3Direction::forward;  // decal axis laid onto the surface normal

    // Ballistics.
    float fireRate = 833.0f;                  // shots per fireRateUnit
    float muzzleVelocity = 250.0f;            // projectile speed, units per second
    float ejectionVelocity = 10.0f;           // case ejection speed, units per second
    float impactForce = 10.0f;                // impulse on hit rigid bodies; death force of hit bodies
    float damage = 20.0f;                     // one shot
    float range = 300.0f;                     // hitscan ray length and falloff range
    Engine::AnimationCurve damageRangeCurve;  // falloff over distance / range; 1 - 3t^2 + 2t^3 by default

    // Spread and animation.
    std::shared_ptr<SprayPattern> sprayPattern;     // hip fire
    std::shared_ptr<SprayPattern> aimSprayPattern;  // aimed
    float fireTransition = 0.1f;                    // cross-fade into the state "Fire"
    std::string rechargingStateName = "Recharging";
    bool allowFireWhileRecharging = false;
    float casingRotationFactor = 25.0f;  // random spin of ejected cases, degrees
    float lowerdDelay = 10.0f;           // idle seconds before the weapon is lowered
    bool tracerRounds = true;            // projectiles scale with camera distance
    float projectileSize = 40.0f;        // projectile scale factor
    float decalSize = 1.0f;              // decal scale factor
    float afterShotReliefTime = 0.2f;    // seconds after a shot before sprinting poses return

    // Pellets.
    std::int32_t shotCount = 1;    // pellets per shot
    float shotDelay = 0.0f;        // seconds between pellets; 0 fires them all at once
    bool alwaysApplyFire = false;  // every pellet is a full shot (round, sound, recoil, full damage)

    // Rumble per shot.
    float gamepadVibrationAmountRight = 1.0f;  // high-frequency motor
    float gamepadVibrationAmountLeft = 1.0f;   // low-frequency motor
    float gamepadVibrationDuration = 0.1f;

    // Ammunition and reload.
    std::shared_ptr<AmmoProfileData> ammoType;  // the inventory pool this gun reloads from
    std::int32_t magazineCapacity = 30;
    std::int32_t reserve = 0;  // rounds in the magazine when the firearm starts
    bool automaticReload = true;
    ReloadType reloadMethod = ReloadType::Default;
    float reloadTime = 1.6f;
    float emptyReloadTime = 2.13f;
    std::string reloadStateName = "Reload";
    float reloadTransitionTime = 0.3f;

    // Recoil.
    float cameraRecoil = 1.0f;
    float cameraShake = 0.1f;  // camera shake strength per shot
    float cameraShakeFadeOutTime = 0.1f;
    float horizontalRecoil = 0.7f;
    float verticalRecoil = 0.1f;
    float recoilPositionRoughness = 10.0f;
    float recoilRotationRoughness = 10.0f;
    Engine::Vector3 staticRecoilPosition{0.0f, 0.0f, -0.1f};
    Engine::Vector3 staticRecoilRotation{-1.0f, 2.0f, -10.0f};
    Engine::Vector3 staticRecoilPositionAim{0.0f, 0.0f, -0.1f};
    Engine::Vector3 staticRecoilRotationAim{-1.0f, 2.0f, -10.0f};
    Engine::Vector3 recoilPosition{0.01f, 0.01f, -0.3f};
    Engine::Vector3 recoilRotation{-15.0f, 25.0f, 15.0f};
    Engine::Vector3 recoilRotationAim{-1.0f, 3.0f, 3.0f};
    Engine::Vector3 recoilPositionAim{-0.01f, 0.01f, 0.2f};

    // Movement speeds of the holder, units per second.
    float Movement_WalkSpeed = 5.0f;             // neither firing nor aiming
    float Movement_RunSpeed = 10.0f;             // neither firing nor aiming
    float Movement_TacticalSprintSpeed = 12.0f;  // neither firing nor aiming
    float Movement_AimWalkSpeed = 3.0f;          // all three while aiming
    float Movement_FireWalkSpeed = 4.0f;         // all three while firing or in after-shot relief

    // Sounds.
    std::shared_ptr<AudioProfile> fire;
    std::shared_ptr<AudioProfile> fireTail;
    std::shared_ptr<AudioProfile> reloadAudio;
    std::shared_ptr<AudioProfile> reloadEmptyAudio;

    // Switches.
    bool useFire = true;      // the firearm reads trigger input
    bool useRecoil = true;    // recoil is applied
    bool useMovement = true;  // the firearm sets the holder's speeds
    bool useAudio = true;     // shot sounds are played
};

}  // namespace Quenra::Vexhold
