#pragma once
// Anything that takes damage from weapons, explosions and bots: the health of a body (HealthSystem) and
// the explosives of grenades, warheads and scene props (Explosive). Implemented only by components, so a
// holder keeps it in an InterfaceRef.
//
// Kill credit: after its Damage call, a dealer that finds the victim dead (IsDead) with DeadConfirmed
// still false credits the kill once (through the killer's Actor kill callback, or ActorManager::AddKill)
// and sets DeadConfirmed. The kill rewards are not part of that: HealthSystem::Damage pays them itself.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quenra::Vexhold {

class Actor;
class Ragdoll;

class IDamageable {
public:
    virtual ~IDamageable() = default;

    // The implementing component's transform.
    virtual Engine::Transform* GetTransform() const = 0;
    // The body's Actor; nullptr for objects that are no body.
    virtual Actor* GetActor() const = 0;
    // Current health.
    virtual float GetHealth() const = 0;
    // Applies damage dealt by the body `damageSource`. Every caller passes the attacking body.
    virtual void Damage(float amount, Actor* damageSource) = 0;
    // True once health has reached 0 or the death has run.
    virtual bool IsDead() const = 0;
    // Set by the first dealer that credits the kill, so a death is credited once. Never cleared.
    virtual bool DeadConfirmed() const = 0;
    virtual void SetDeadConfirmed(bool value) = 0;
    // The push the ragdoll receives at death (an instant velocity change); weapons set it on every hit.
    virtual Engine::Vector3 DeathForce() const = 0;
    virtual void SetDeathForce(const Engine::Vector3& value) = 0;
    virtual float MaxHealth() const = 0;
    virtual void SetMaxHealth(float value) = 0;
    // Number of body parts found on the body; 0 when none.
    virtual int GetGroupsCount() const = 0;
    // The body's ragdoll, or nullptr.
    virtual Ragdoll* GetRagdoll() const = 0;
};

}  // namespace Quenra::Vexhold
