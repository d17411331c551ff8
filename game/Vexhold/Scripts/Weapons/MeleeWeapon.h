#pragma once
// A close-range weapon carried like a gun: when the primary pointer goes down it casts a ray of `range`
// along its own forward (the default ray-cast layers) and resolves the first hit as a hitscan shot would,
// without falloff: hits on objects marked IgnoreHitDetection or on the carrier's own body are skipped; a
// damageable takes `damage` (a body part its part's share), the local player's hits show the hit marker and a
// kill through a body part is credited once (kill feed); the hit body's death force and any hit rigid body
// are pushed by impactForce; `decal` is placed `decalWorldToPoint` off the surface, scaled by decalSize, for
// 60 s.

#include <memory>
#include <string>

#include "Vexhold/Scripts/Inventory/Weapon.h"
#include "engine/resources/ObjectTemplate.h"

namespace Engine {
struct RaycastHit;
}

namespace Quenra::Vexhold {

class MeleeWeapon : public Weapon {
public:
    template <class V>
    void Fields(V& v) {
        v("itemName", itemName);
        v("range", range);
        v("damage", damage);
        v("impactForce", impactForce);
        v("decalSize", decalSize);
        v("decalWorldToPoint", decalWorldToPoint);
        v("decal", decal);
    }

    // One strike now: the ray, the damage and its effects.
    void Strike();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Resolve(const Engine::RaycastHit& hit);

    // Authored.
    std::string itemName = "Melee";
    float range = 1.5f;  // units
    float damage = 50.0f;
    float impactForce = 5.0f;         // impulse on the hit body, and the death force
    float decalSize = 1.0f;           // factor on the decal's scale
    float decalWorldToPoint = 0.01f;  // units off the surface along its normal
    std::shared_ptr<Engine::ObjectTemplate> decal;
};

}  // namespace Quenra::Vexhold
