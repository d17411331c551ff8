/*
 * Each constructor copies the ray and physics hit and sets only one source reference, so the other
 * stays default-constructed and callbacks can tell projectile from explosive.
 */
#include "Vexhold/Scripts/CallbackFunctions/HitInfo.h"

#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/Projectile.h"

namespace Quenra::Vexhold {

HitInfo::HitInfo(Projectile* projectile, const Engine::Ray& ray, const Engine::RaycastHit& raycastHit)
    : ray(ray), raycastHit(raycastHit), projectile(projectile) {}

HitInfo::HitInfo(Explosive* explosive, const Engine::Ray& ray, const Engine::RaycastHit& raycastHit)
    : ray(ray), raycastHit(raycastHit), explosive(explosive) {}

}  // namespace Quenra::Vexhold
