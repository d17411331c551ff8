#pragma once
// The health of a body (or a prop): the single entry point for damage. It applies the player's block and
// damage talents and the Damage card, pays the attacker's per-hit and per-kill income through the
// attacker's Actor, raises the damage, heal and death notifications and runs the death (booking, optional
// destruction, ragdoll, the player's death camera, the death effect).
//
// Order of a killing hit, inside Damage: the death (Die: ConfirmDeath with ActorDeath, ragdoll, death
// camera) -> OnDamageReceived listeners -> the kill reward to the source. The dealer credits the kill
// afterwards (see IDamageable). Further hits on the dead body change nothing; heals still raise its health
// (IsDead stays true through `died`).
//
// Listener order of OnDamageReceived: the roster slot's (added when the body is spawned), then the body's
// Actor, then the player's or the bot's controller. OnDeath gets Die before the first frame, so a bot
// controller that subscribes at its creation runs before it.

#include <memory>
#include <vector>

#include "Vexhold/Scripts/Core/InterfaceRef.h"
#include "Vexhold/Scripts/Health/HealthType.h"
#include "Vexhold/Scripts/Health/IDamageable.h"
#include "Vexhold/Scripts/Health/IDamageableGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {

class DeathCamera;

class HealthSystem : public Engine::Component, public IDamageable {
public:
    template <class V>
    void Fields(V& v) {
        v("healthType", type);
        v("health", health);
        v("destroyDelay", destroyDelay);
        v("damageCameraShake", damageCameraShake);
        v("destoryOnDeath", destoryOnDeath);
        v("destroyRoot", destroyRoot);
        v("ragdolls", ragdolls);
        v("deathEffect", deathEffect);
    }

    // Raised after each applied hit, with the source.
    Engine::Event<Actor*> OnDamageReceived;
    // Raised after each effective heal; true for the regeneration card's heals.
    Engine::Event<bool> OnHealed;
    // Raised once, when health first reaches 0.
    Engine::Event<> OnDeath;

    // IDamageable.
    Engine::Transform* GetTransform() const override { return Component::GetTransform(); }
    Actor* GetActor() const override { return actor.Get(); }
    float GetHealth() const override { return health; }
    void Damage(float amount, Actor* damageSource) override;
    bool IsDead() const override { return health <= 0.0f || died; }
    bool DeadConfirmed() const override { return deadConfirmed; }
    void SetDeadConfirmed(bool value) override { deadConfirmed = value; }
    Engine::Vector3 DeathForce() const override { return deathForce; }
    void SetDeathForce(const Engine::Vector3& value) override { deathForce = value; }
    float MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(float value) override { maxHealth = value; }
    int GetGroupsCount() const override { return static_cast<int>(groups.size()); }
    Ragdoll* GetRagdoll() const override { return ragdoll.Get(); }

    // True when `object` is the root of a body that is hit through its parts: it carries a health that has
    // body parts. Projectile sweeps and explosion rays pass such a root's collider (no damage there, no
    // stop), so the parts take the hit, split the damage and credit the kill.
    static bool IsHitThroughParts(const Engine::SceneObject* object);

    // Raises health by `heal`, at most to MaxHealth, and raises OnHealed; nothing at full health. There is
    // no dead test: a dead body's health rises again while IsDead stays true.
    void Heal(float heal, bool isRegeneration);

    // Current health; the body's Actor adds the Health talent before the first frame and the Endurance
    // card sets it. Before the first frame the value written here becomes MaxHealth.
    float Health() const { return health; }
    void SetHealth(float value) { health = value; }
    HealthType Type() const { return type; }
    // Source of the last applied hit.
    Actor* Killer() const { return killer.Get(); }
    bool Died() const { return died; }
    const std::vector<InterfaceRef<IDamageableGroup>>& Groups() const { return groups; }

protected:
    void OnFirstFrame() override;

private:
    void DoDamage(float damage, Actor* source);
    void UpdateSystem();
    void UpdateUI(float alpha);
    void Die();
    // The first death's hand-off to the player's death camera; it spawns nothing.
    void Respwan();
    // The body is the local player's: it has an Actor whose hub holds a movement controller.
    bool HasCharacterManager() const;

    // Authored.
    HealthType type = HealthType::Other;  // bodies are Humanoid; key "healthType" ("type" names components)
    float health = 100.0f;                // current health; the starting value becomes the maximum
    float destroyDelay = 0.0f;            // seconds before a destroyed object goes
    float damageCameraShake = 0.3f;       // shake strength of the player's camera per hit
    bool destoryOnDeath = false;          // destroy at death
    bool destroyRoot = false;             // destroy the parent object instead of the own one
    bool ragdolls = false;                // carried, not read
    std::shared_ptr<Engine::ObjectTemplate> deathEffect;  // spawned at death, at the body's pose

    // Runtime (taken before the first frame, or set by play).
    Engine::Ref<Actor> actor;
    Engine::Ref<Ragdoll> ragdoll;
    Engine::Ref<Actor> killer;
    Engine::Ref<DeathCamera> deathCamera;  // only where the scene holds a game manager
    Engine::Vector3 deathForce;
    float maxHealth = 0.0f;
    std::vector<InterfaceRef<IDamageableGroup>> groups;
    bool died = false;
    bool deadConfirmed = false;
};

}  // namespace Quenra::Vexhold
