#pragma once
// An experimental fall-damage rule, not placed in any scene of the game: when its capsule mover touches
// an object without the IgnoreFallDamage marker while falling faster than `velocity`, it asks its body's
// health for damage x fall speed / velocity, with its own body as the source (which the same-side rule
// of the health turns away).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsEvents.h"

namespace Quenra::Vexhold {
class Actor;
class HealthSystem;
}  // namespace Quenra::Vexhold

namespace Quenra::Vexhold::Experimental {

class FallDamage : public Engine::Component, public Engine::IMoverHitReceiver {
public:
    FallDamage() { SkipFrameCalls(); }

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("actor", actor);
        v("healthSystem", healthSystem);
        v("velocity", velocity);
        v("damage", damage);
    }

    void OnMoverHit(const Engine::MoverHit& hit) override;

protected:
    void OnCreate() override;

private:
    // Authored (found on the object when unset).
    Engine::Ref<Engine::CapsuleMover> controller;
    Engine::Ref<Actor> actor;
    Engine::Ref<HealthSystem> healthSystem;
    float velocity = 10.0f;  // fall speed, units per second, from which a landing hurts
    float damage = 30.0f;    // damage at that speed
};

}  // namespace Quenra::Vexhold::Experimental
