#pragma once
// Anything that blows up: a thrown grenade, a projectile's warhead or a scene object. It is itself an
// IDamageable, so shots set it off when it is marked damageable (health reaching 0 explodes it). An
// explosion damages and pushes everything in a sphere, either directly (Standard) or only along an
// unobstructed line from the centre (RayTracking); credits body kills to its source's roster slot; raises
// the explosion hit callbacks; spawns its effect, crater and debris; and, for the characters in its larger
// effect sphere, shakes their cameras, rumbles the gamepad and muffles their hearing for a moment.
//
// A body hit through its parts takes an explosion only through them: its root collider is neither damaged
// nor in the way (see HealthSystem::IsHitThroughParts). The effect sphere finds characters on the default
// query layers, whatever the damage mask.
//
// Radii are multiplied by the scale factor: 1 with ignoreGlobalScale, else the length of the object's world
// scale vector (about 1.732 for an unscaled object). The fuse ("DoExplode") is a delayed call by name.

#include <memory>

#include "Vexhold/Scripts/Health/IDamageable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

enum class ExplosionType : std::int32_t { Standard = 0, RayTracking = 1 };

class Explosive : public Engine::Component, public IDamageable, public Engine::IContactReceiver {
public:
    template <class V>
    void Fields(V& v) {
        v("explosionType", type);  // "type" names the component in object files
        v("layerMask", layerMask);
        v("radius", radius);
        v("effectRadius", effectRadius);
        v("damage", damage);
        v("force", force);
        v("delay", delay);
        v("friction", friction);
        v("ignoreGlobalScale", ignoreGlobalScale);
        v("sticky", sticky);
        v("damageable", damageable);
        v("health", health);
        v("exlopeAfterDelay", exlopeAfterDelay);
        v("destroyOnExplode", destroyOnExplode);
        v("clearDelay", clearDelay);
        v("explosion", explosion);
        v("craterDecal", craterDecal);
        v("explosionEffect", explosionEffect);
        v("explosionEffectForce", explosionEffectForce);
        v("explosionEffactOffcet", explosionEffactOffcet);
        v("explosionEffactRotationOffset", explosionEffactRotationOffset);
        v("explosionSize", explosionSize);
        v("craterSize", craterSize);
        v("cameraShake", cameraShake);
        v("audioLowPassFilter", audioLowPassFilter);
        v("lowPassCutoffFrequency", lowPassCutoffFrequency);
        v("lowPassTime", lowPassTime);
        v("lowPassSmoothness", lowPassSmoothness);
    }

    template <class Table>
    static void RegisterOperations(Table& t) {
        t.Add("DoExplode", &Explosive::DoExplode);
        t.Add("Explode", static_cast<void (Explosive::*)(float)>(&Explosive::Explode));
    }

    static constexpr float kDefaultDelay = 5.0f;  // seconds

    // Schedules DoExplode after `seconds` (a delayed call by name).
    void Explode(float seconds);
    void DoExplode() { Explode(true); }
    // The explosion, once: later calls do nothing.
    void Explode(bool addEffects);
    void AddEffects();
    // The explosion's effect on the object of `target`; `offset` runs from the centre to the collider.
    void ApplyExplosion(Engine::Transform* target, const Engine::Vector3& offset);
    // The authored fuse of the Explosive on `item`'s root object, read from the template without copying
    // it. False when the root carries no Explosive.
    static bool TemplateDelay(const Engine::ObjectTemplate& item, float& delay);
    // 1 with ignoreGlobalScale, else the length of the world scale vector.
    float ScaleFactor() const;
    bool Exploded() const { return exploded; }

    // IDamageable.
    Engine::Transform* GetTransform() const override { return Component::GetTransform(); }
    Actor* GetActor() const override { return source.Get(); }
    float GetHealth() const override { return health; }
    // Only when damageable: the source becomes the attacker and health drops by `amount`.
    void Damage(float amount, Actor* damageSource) override;
    bool IsDead() const override { return health <= 0.0f; }
    bool DeadConfirmed() const override { return deadConfirmed; }
    void SetDeadConfirmed(bool value) override { deadConfirmed = value; }
    Engine::Vector3 DeathForce() const override { return deathForce; }
    void SetDeathForce(const Engine::Vector3& value) override { deathForce = value; }
    float MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(float value) override { maxHealth = value; }
    int GetGroupsCount() const override { return 0; }
    Ragdoll* GetRagdoll() const override { return nullptr; }

    // Authored.
    ExplosionType type = ExplosionType::RayTracking;
    Engine::LayerMask layerMask = Engine::LayerMask::Everything();  // of the damage sphere
    float radius = 10.0f;                                           // damage sphere, times the scale factor
    float effectRadius = 20.0f;   // shake, rumble and muffling sphere, times the scale factor
    float damage = 150.0f;        // to each damageable in the sphere, no falloff
    float force = 7.0f;           // death force and explosion force
    float delay = kDefaultDelay;  // the fuse of the delayed explosion, seconds
    float friction = 1.0f;        // sliding friction while touching something, percent per contact step
    bool ignoreGlobalScale = false;
    bool sticky = false;  // sticks where it first touches
    bool damageable = false;
    float health = 25.0f;
    bool exlopeAfterDelay = false;  // explode `delay` seconds after it starts
    bool destroyOnExplode = true;
    float clearDelay = 60.0f;  // lifetime of the effect, crater and debris
    std::shared_ptr<Engine::ObjectTemplate> explosion;
    std::shared_ptr<Engine::ObjectTemplate> craterDecal;
    std::shared_ptr<Engine::ObjectTemplate> explosionEffect;  // debris whose rigid bodies are blown away
    float explosionEffectForce = 1.0f;
    Engine::Vector3 explosionEffactOffcet;          // world offset of the explosion effect
    Engine::Vector3 explosionEffactRotationOffset;  // extra rotation of the explosion effect, degrees
    float explosionSize = 1.0f;
    float craterSize = 1.0f;
    float cameraShake = 1.0f;  // at the centre
    bool audioLowPassFilter = false;
    float lowPassCutoffFrequency = 1500.0f;  // Hz at the edge of the effect sphere
    float lowPassTime = 2.0f;                // seconds before the muffling is released
    float lowPassSmoothness = 0.1f;          // release speed factor

    // Runtime: the body credited with the damage (whoever threw, fired or last damaged it).
    Engine::Ref<Actor> source;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactEnter(const Engine::Contact& contact) override;
    void OnContactStay(const Engine::Contact& contact) override;

private:
    void ApplyCharacterEffects(const Engine::Vector3& centre, float scale);
    // The nearest collider on the unbounded line from `centre` along `offset`, passing the root colliders
    // of bodies hit through their parts. False when there is none.
    static bool FirstOnLine(const Engine::Vector3& centre, const Engine::Vector3& offset,
                            Engine::RaycastHit& first);

    Engine::Ref<Engine::Rigidbody> body;
    bool exploded = false;
    bool deadConfirmed = false;
    Engine::Vector3 deathForce;
    float maxHealth = 0.0f;
};

}  // namespace Quenra::Vexhold
