/*
 * Casts a ray late in the frame and fits the beam and the dot to the result. OnCreate prepares the
 * line; OnLateFrame sets its start, then has Enable place the dot or Disable hide it, and sets the
 * line's end. `normal`, `point` and `hit` are written only for an accepted hit, so after a miss
 * they still hold the previous one.
 */
#include "Vexhold/Scripts/Weapons/Attachments/LaserSight.h"

#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Quenra::Vexhold::LaserSight)

namespace Quenra::Vexhold {

void LaserSight::OnCreate() {
    if (Engine::LineRenderer* beam = line.Get()) {
        Engine::Transform* t = beam->GetTransform();
        t->SetLocalPosition(Engine::Vector3::Zero());
        t->SetLocalRotation(Engine::Quaternion::Identity());
        t->SetLocalScale(Engine::Vector3::One());
        // OnLateFrame writes world positions to points 0 and 1, so the line needs world space and
        // at least two points.
        beam->SetUseWorldSpace(true);
        if (beam->PositionCount() < 2) beam->SetPositionCount(2);
    }
}

void LaserSight::OnLateFrame() {
    const Engine::Transform* own = GetTransform();
    Engine::LineRenderer* beam = line.Get();
    if (beam != nullptr) beam->SetPosition(0, own->Position());
    Engine::RaycastHit found;
    const bool hitSomething = Engine::Physics::Raycast(own->Position(), own->Forward(), found,
                                                       Engine::Mathf::Infinity, hitableLayers);
    // An ignored object counts as a miss; the ray is not continued to whatever lies behind it.
    if (!hitSomething || found.object == nullptr ||
        found.object->GetComponent<IgnoreLaserDetection>() != nullptr) {
        Disable();
        const Engine::Transform* end = range.Get();
        // Without a range transform the end point stays where it was last set.
        if (beam != nullptr && end != nullptr) beam->SetPosition(1, end->Position());
        return;
    }
    hit = found;
    Enable(found);
    if (beam != nullptr) beam->SetPosition(1, found.point);
}

void LaserSight::Enable(const Engine::RaycastHit& target) {
    normal = target.normal;
    point = target.point;
    if (Engine::Transform* d = dot.Get()) {
        d->Owner()->SetActive(true);
        d->SetPosition(target.point);
        // A floor with normal (0, 1, 0) gives no rotation; a wall tips the dot's up axis by 90
        // degrees.
        d->SetRotation(Engine::Quaternion::FromToRotation(Engine::Vector3::Up(), target.normal));
    }
}

void LaserSight::Disable() {
    if (Engine::Transform* d = dot.Get()) d->Owner()->SetActive(false);
}

}  // namespace Quenra::Vexhold
