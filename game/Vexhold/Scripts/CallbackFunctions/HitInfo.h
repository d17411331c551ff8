#pragma once
// The record of one firearm hit: the shot's ray, the physics hit, and the projectile that hit (none for a
// hitscan shot) or the explosive that caused it. Handed to the hit callbacks of the hit object.

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"

namespace Quenra::Vexhold {

class Explosive;
class Projectile;

struct HitInfo {
    HitInfo() = default;
    HitInfo(Projectile* projectile, const Engine::Ray& ray, const Engine::RaycastHit& raycastHit);
    HitInfo(Explosive* explosive, const Engine::Ray& ray, const Engine::RaycastHit& raycastHit);

    Engine::Ray ray;
    Engine::RaycastHit raycastHit;  // pointers valid during the callback
    Engine::Ref<Projectile> projectile;
    Engine::Ref<Explosive> explosive;
};

}  // namespace Quenra::Vexhold
