/*
 * Flies a bullet as a rigid body and turns the path covered since the last frame into hits.
 * SetSource must run before hits are resolved, since damage and ownership come from the copied
 * shot data. OnFirstFrame launches the body, OnPhysicsStep applies gravity, and OnFrame first
 * refreshes the damage and then casts along the segment from previousPosition, passing each hit to
 * ResolveHit. OnLateFrame moves previousPosition up only after that cast, so consecutive segments
 * join without gaps.
 */
#include "Vexhold/Scripts/Weapons/Projectile.h"

#include <algorithm>
#include <vector>

#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

ENGINE_COMPONENT(Quenra::Vexhold::Projectile)

namespace Quenra::Vexhold {

// Default falloff: full effect at the start, 0.3 at the end of the range.
Projectile::Projectile() {
    damageRangeCurve.AddKey(0.0f, 1.0f);
    damageRangeCurve.AddKey(1.0f, 0.3f);
}

// A null gun clears the reference but leaves the shot data taken earlier untouched.
void Projectile::SetSource(Firearm* firearm) {
    source = Engine::Ref<Firearm>(firearm);
    if (firearm != nullptr) shot = firearm->MakeShotSource();
}

// Goes by the copied shot data rather than the gun, so it still answers after the gun is gone;
// without a character manager or its character it is false.
bool Projectile::isLocallyMine() const {
    const CharacterManager* hub = shot.characterManager.Get();
    return hub != nullptr && hub->character.Get() != nullptr;
}

void Projectile::OnCreate() {
    Setup();
}

// With auto scaling, the projectile and its trail start at size zero and stay so until UpdateScale
// finds a main camera and computes the real size.
void Projectile::Setup() {
    previousPosition = GetTransform()->Position();
    startPosition = previousPosition;
    GetTransform()->SetLocalScale(useAutoScaling ? Engine::Vector3::Zero()
                                                 : Engine::Vector3::One() * scaleMultipler);
    FindComponents();
    if (Engine::TrailRenderer* t = trail.Get(); t != nullptr && useAutoScaling) t->SetWidthMultiplier(0.0f);
}

void Projectile::FindComponents() {
    explosive = Engine::Ref<Explosive>(Owner()->GetComponent<Explosive>());
    trail = Engine::Ref<Engine::TrailRenderer>(Owner()->GetComponentInChildren<Engine::TrailRenderer>(true));
    body = Engine::Ref<Engine::Rigidbody>(Owner()->GetComponent<Engine::Rigidbody>());
}

void Projectile::OnFirstFrame() {
    const Engine::Vector3 inherited = useSourceVelocity ? shooterVelocity : Engine::Vector3::Zero();
    // The mean of the muzzle's forward (the projectile spawns with its rotation) and the spread direction.
    velocity = inherited + (GetTransform()->Forward() + direction) * (speed * 0.5f);
    if (Engine::Rigidbody* rb = body.Get()) rb->AddForce(velocity, Engine::ForceMode::VelocityChange);
    maxVelocity = shot.muzzleVelocity;
    // The effects are detached so they can outlive the projectile by up to a second: a lifeTime of
    // 5 removes them after 6. OnFrame moves them along by hand from then on.
    if (Engine::SceneObject* child = Owner()->FindChild("Effects")) {
        effects = Engine::Ref<Engine::Transform>(child->GetTransform());
        child->SetParent(nullptr, true);
        Engine::Destroy(child, static_cast<float>(lifeTime) + 1.0f);
    }
    if (Explosive* own = explosive.Get()) own->source = shot.shooter;
    Engine::Destroy(Owner(), static_cast<float>(lifeTime));
}

void Projectile::OnPhysicsStep() {
    if (Engine::Rigidbody* rb = body.Get()) {
        rb->AddForce(Engine::Physics::Gravity() * gravity, Engine::ForceMode::Acceleration);
    }
}

void Projectile::OnFrame() {
    const Engine::Vector3 position = GetTransform()->Position();
    const float travelled = std::min(Engine::Vector3::Distance(startPosition, position), range);
    const float t = range != 0.0f ? travelled / range : 0.0f;
    const float currentSpeed = body.Get() != nullptr ? body->Speed() : 0.0f;
    const float speedRatio = maxVelocity != 0.0f ? currentSpeed / maxVelocity : 0.0f;
    // Slowing down and distance both reduce damage. At 80 of a muzzle velocity of 100, with a
    // curve value of 0.5, the factor is 0.4; a preset damage of 40 over 8 pellets then gives 16 /
    // 8 = 2 each.
    damageRangeFactor = speedRatio * damageRangeCurve.Evaluate(t);
    const float pellets = shot.alwaysApplyFire ? 1.0f : static_cast<float>(std::max(shot.shotCount, 1));
    damage = damageRangeFactor * shot.damage / pellets;

    const Engine::Vector3 segment = position - previousPosition;
    const Engine::Ray ray(previousPosition, segment);
    const std::vector<Engine::RaycastHit> hits =
        Engine::Physics::RaycastAll(previousPosition, ray.direction, segment.Magnitude());

    // Destroy does not end this call, so the checks on penetration strength and finished below
    // keep a spent projectile from resolving more hits.
    if (penetrationStrenght <= 0.0f) Engine::Destroy(Owner());
    if (!finished) {
        for (const Engine::RaycastHit& hit : hits) {
            if (penetrationStrenght <= 0.0f) break;
            if (!ResolveHit(ray, hit)) break;
        }
    }
    UpdateScale();
    if (Engine::Transform* fx = effects.Get()) fx->SetPosition(GetTransform()->Position());
}

// Returns true to go on to the next hit of the segment, including when this one is ignored.
bool Projectile::ResolveHit(const Engine::Ray& ray, const Engine::RaycastHit& hit) {
    // The root collider of a body hit through its parts is passed like an ignored object: its parts,
    // further along the segment, take the hit and credit the kill.
    if (hit.object == nullptr || hit.object->GetComponent<IgnoreHitDetection>() != nullptr ||
        HealthSystem::IsHitThroughParts(hit.object)) {
        return true;
    }
    OnHit(hit);
    if (Explosive* own = explosive.Get()) {
        own->Explode(true);
        Engine::Destroy(Owner());
        finished = true;
        return false;
    }
    const CustomDecal* custom = hit.object->GetComponent<CustomDecal>();
    // Surfaces without a CustomDecal cost 10. Starting from 100, nine of them are passed and
    // handed to UpdateHits; the tenth brings the strength to 0 and ends the projectile before that
    // call.
    penetrationStrenght -= custom != nullptr ? custom->materialStrenght : 10.0f;
    if (penetrationStrenght <= 0.0f) {
        Engine::Destroy(Owner());
        finished = true;
        return false;
    }
    Firearm::UpdateHits(shot, this, defaultDecal, ray, hit, damage, damageRangeFactor, decalDirection);
    return true;
}

void Projectile::UpdateScale() {
    Engine::Transform* own = GetTransform();
    if (!useAutoScaling) {
        own->SetLocalScale(Engine::Vector3::One() * scaleMultipler);
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || scaleMultipler == 0.0f) return;
    const float distance = Engine::Vector3::Distance(own->Position(), camera->GetTransform()->Position());
    // Size grows with distance and field of view, so the apparent size stays roughly steady. At
    // distance 90, divisor 45 and a field of view of 60, k is 2 x 60 / 360, about 0.33.
    const float k = (distance / scaleMultipler) * (camera->FieldOfView() / 360.0f);
    own->SetLocalScale(Engine::Vector3::One() * k);
    if (Engine::TrailRenderer* t = trail.Get()) t->SetWidthMultiplier(k);
}

void Projectile::OnLateFrame() {
    previousPosition = GetTransform()->Position();
}

// Takes this projectile off the gun's list, along with entries whose projectile is already gone.
// If the gun went first, there is no list left to update.
void Projectile::OnDestroy() {
    Firearm* gun = source.Get();
    if (gun == nullptr) return;
    auto& list = gun->Projectiles();
    std::erase_if(list,
                  [this](const Engine::Ref<Projectile>& p) { return p.Get() == this || p.Get() == nullptr; });
}

}  // namespace Quenra::Vexhold
