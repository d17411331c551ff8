#pragma once
// The blast behind the ExplosiveBullets card: a hit that explodes hurts the attacker's other enemies
// around the hit point and credits their kills like a direct hit. Called by the player's firearm and the
// bots; keeps no state.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/resources/ObjectTemplate.h"

namespace Quenra::Vexhold {
class Actor;
}

namespace Morvent {

class ExplosionHelper {
public:
    ExplosionHelper() = delete;

    // Blast radius, scene units (a victim exactly this far away is reached).
    static constexpr float ExplosionRange = 5.0f;

    // Creates `vfxTemplate` at `position` with no rotation, then deals `damage` in full (no falloff) in the
    // name of `attacker` to every registered body that is alive, is not `target` (the body the bullet hit,
    // already damaged), belongs to the other side than the attacker and stands within ExplosionRange. The
    // victims are fixed before any damage, in registry order. A victim that dies and has no confirmed kill
    // yet gives the attacker's slot one kill (ActorManager::AddKill) and is marked confirmed. Without an
    // attacker only the effect is created.
    static void Explode(const std::shared_ptr<Engine::ObjectTemplate>& vfxTemplate,
                        const Engine::Vector3& position, Quenra::Vexhold::Actor* target,
                        Quenra::Vexhold::Actor* attacker, float damage);
};

}  // namespace Morvent
