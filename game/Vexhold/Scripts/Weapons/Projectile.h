#pragma once
// The physical bullet of a firearm whose preset uses the Projectiles mechanism. The firing gun creates it
// from the preset's template at the muzzle and hands it speed, range, spread direction, scaling and the
// falloff curve (Firearm::CreateProjectile). It flies as a rigid body under scaled gravity, sweeps the
// segment it travelled each frame for hits, loses penetration strength on every surface it passes, hands
// each hit it survives to Firearm::UpdateHits, or explodes at its first hit when it carries an Explosive.
// It scales with camera distance so tracers stay visible and dies after its lifetime.
//
// At launch it keeps its own copy of what its hits need from the gun (Firearm::ShotSource), so it keeps
// working after the gun, or the body that carried it, is gone.
//
// Damage factor each frame: (rigid-body speed / the preset's muzzle velocity) x curve(travelled / range),
// capped travel; damage = factor x the preset's damage, split over the pellets unless alwaysApplyFire.

#include <memory>

#include "Vexhold/Scripts/CallbackFunctions/Vector3Direction.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class Explosive;

class Projectile : public Engine::Component {
public:
    Projectile();

    template <class V>
    void Fields(V& v) {
        v("hittableLayers", hittableLayers);
        v("decalDirection", decalDirection);
        v("penetrationStrenght", penetrationStrenght);
        v("speed", speed);
        v("gravity", gravity);
        v("force", force);
        v("lifeTime", lifeTime);
        v("defaultDecal", defaultDecal);
        v("destroyOnImpact", destroyOnImpact);
        v("useSourceVelocity", useSourceVelocity);
        v("useAutoScaling", useAutoScaling);
        v("scaleMultipler", scaleMultipler);
        v("range", range);
        v("damageRangeCurve", damageRangeCurve);
    }

    // The firing gun; takes the copy of its hit data.
    void SetSource(Firearm* firearm);
    Firearm* Source() const { return source.Get(); }
    const Firearm::ShotSource& Shot() const { return shot; }
    // The local player's gun fired it.
    bool isLocallyMine() const;

    float Damage() const { return damage; }
    float DamageRangeFactor() const { return damageRangeFactor; }
    float MaxVelocity() const { return maxVelocity; }
    Engine::Vector3 LaunchVelocity() const { return velocity; }
    Engine::Vector3 StartPosition() const { return startPosition; }
    Engine::Transform* Effects() const { return effects.Get(); }

    // Authored; speed, range, useAutoScaling, scaleMultipler and damageRangeCurve are set by the gun.
    Engine::LayerMask hittableLayers = Engine::LayerMask::Everything();  // read by nothing
    Vector3Direction decalDirection = Vector3Direction::forward;
    float penetrationStrenght = 100.0f;  // used up by the surfaces passed
    float speed = 50.0f;                 // launch speed, units per second
    float gravity = 1.0f;                // factor on the world gravity
    float force = 10.0f;                 // read by nothing: the impulse comes from the gun's preset
    int lifeTime = 5;                    // seconds until destruction
    std::shared_ptr<Engine::ObjectTemplate> defaultDecal;
    bool destroyOnImpact = false;             // read by nothing
    bool useSourceVelocity = true;            // add the shooter's velocity at launch
    bool useAutoScaling = true;               // scale with camera distance
    float scaleMultipler = 45.0f;             // scale divisor (auto scaling) or fixed scale
    float range = 300.0f;                     // distance over which the falloff curve runs
    Engine::AnimationCurve damageRangeCurve;  // falloff over travelled distance / range

    // Runtime, set by the gun at launch.
    Engine::Vector3 direction;        // the spread direction
    Engine::Vector3 shooterVelocity;  // the holder's mover velocity

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    // Overridable steps, in slot order.
    virtual void Setup();
    virtual void FindComponents();
    virtual void OnHit(const Engine::RaycastHit& /*hit*/) {}

private:
    // False when the projectile is done with this frame's hits (exploded or stopped).
    bool ResolveHit(const Engine::Ray& ray, const Engine::RaycastHit& hit);
    void UpdateScale();

    Engine::Ref<Firearm> source;
    Firearm::ShotSource shot;
    float damage = 0.0f;
    float damageRangeFactor = 0.0f;
    float maxVelocity = 0.0f;  // the preset's muzzle velocity, without attachments
    Engine::Vector3 velocity;  // launch velocity
    Engine::Ref<Engine::TrailRenderer> trail;
    Engine::Ref<Explosive> explosive;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Vector3 previousPosition;
    Engine::Vector3 startPosition;
    Engine::Ref<Engine::Transform> effects;
    bool finished = false;
};

}  // namespace Quenra::Vexhold
