/*
 * Waits for a trigger, then applies one blast to its surroundings. The fuse and the health check
 * in OnFrame both end in Explode(bool), whose exploded flag lets only the first call through. That
 * method gathers the colliders of the damage sphere, passes the objects it picks to
 * ApplyExplosion, spawns the visual copies, treats nearby characters and finally destroys its
 * owner. Damage only stores the source and lowers health, so a hit becomes an explosion in a later
 * OnFrame, with the stored source as the attacker. Sphere radii and push ranges all go through
 * ScaleFactor, so they grow together.
 */
#include "Vexhold/Scripts/Weapons/Explosive.h"

#include <algorithm>
#include <vector>

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Audio/AudioFiltersManager.h"
#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Examples/ShootingSheet.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Health/IDamageableGroup.h"
#include "Vexhold/Scripts/Health/Ragdoll.h"
#include "Vexhold/Scripts/Interaction/Door.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/Other/ExtensionMethods.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/Weapons/GamepadManager.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Explosive)

namespace Quenra::Vexhold {

// ---- Life before the explosion ---------------------------------------------------------------------

void Explosive::OnFirstFrame() {
    maxHealth = health;
    // The argument type picks the overload: a float schedules the explosion, while a bool would
    // set it off at once. An int literal would be ambiguous between the two.
    if (exlopeAfterDelay) Explode(delay);
    body = Engine::Ref<Engine::Rigidbody>(Owner()->GetComponent<Engine::Rigidbody>());
}

void Explosive::OnFrame() {
    // With destroyOnExplode off, the object lives on with no health and this call repeats each
    // frame; the exploded flag turns the repeats into no-ops.
    if (health <= 0.0f) Explode(true);
}

void Explosive::OnContactEnter(const Engine::Contact& /*contact*/) {
    // A kinematic body no longer answers to forces or collisions, so it stays at the point of
    // contact. This also ends the friction in OnContactStay, which skips kinematic bodies.
    if (Engine::Rigidbody* rb = body.Get(); rb != nullptr && sticky) rb->SetIsKinematic(true);
}

void Explosive::OnContactStay(const Engine::Contact& /*contact*/) {
    Engine::Rigidbody* rb = body.Get();
    if (rb == nullptr || friction <= 0.0f || rb->IsKinematic()) return;
    const Engine::Vector3 v = rb->Velocity();
    // Only horizontal speed is braked, so falling and bouncing are untouched. With friction 1 and
    // velocity (4, -1, 2) the impulse is (-0.04, 0, -0.02); being an impulse, it slows a heavier
    // body less.
    rb->AddForce(-Engine::Vector3(v.x, 0.0f, v.z) * (friction / 100.0f), Engine::ForceMode::Impulse);
}

void Explosive::Damage(float amount, Actor* damageSource) {
    if (!damageable) return;
    // Each accepted hit replaces the source, even with null, in which case a later explosion
    // credits nobody.
    source = Engine::Ref<Actor>(damageSource);
    // Health may drop below zero, and nothing explodes here. Two explosives within reach of each
    // other therefore don't nest their Explode calls: the second goes off from its own OnFrame.
    health -= amount;
}

bool Explosive::TemplateDelay(const Engine::ObjectTemplate& item, float& delay) {
    const Engine::JsonValue* components = item.RootNode().Find("components");
    if (components == nullptr || !components->IsArray()) return false;
    for (const Engine::JsonValue& component : components->Items()) {
        const Engine::JsonValue* type = component.Find("type");
        if (type == nullptr || !type->IsString()) continue;
        const Engine::ComponentType* registered = Engine::TypeRegistry::Find(type->AsString());
        // Types are compared through the registry instead of by their text, so the match holds
        // whatever name the class is registered under.
        if (registered == nullptr || registered->type != std::type_index(typeid(Explosive))) continue;
        const Engine::JsonValue* authored = component.Find("delay");
        // A component without a numeric delay still counts as found and reports kDefaultDelay, 5
        // seconds. When no component matches, the caller's delay is left untouched.
        delay = authored != nullptr && authored->IsNumber() ? static_cast<float>(authored->AsDouble())
                                                            : kDefaultDelay;
        return true;
    }
    return false;
}

float Explosive::ScaleFactor() const {
    // A radius of 10 on an unscaled object reaches about 17.3 units, and exactly 10 with
    // ignoreGlobalScale.
    return ignoreGlobalScale ? 1.0f : GetTransform()->LossyScale().Magnitude();
}

// ---- The explosion ---------------------------------------------------------------------------------

void Explosive::Explode(float seconds) {
    // The string must match the name added in RegisterOperations. A pending call isn't cancelled
    // when damage sets the object off first; it then finds exploded set and does nothing.
    CallLater("DoExplode", seconds);
}

void Explosive::Explode(bool addEffects) {
    if (exploded) return;
    // Set before any damage or callback runs, so that code reached from the loop below can't start
    // the same explosion again.
    exploded = true;
    const float scale = ScaleFactor();
    const Engine::Vector3 centre = GetTransform()->Position();
    const std::vector<Engine::Collider*> inDamage =
        Engine::Physics::OverlapSphere(centre, radius * scale, layerMask);
    // Damage and callbacks inside the loop may remove objects, so the raw pointers are turned into
    // references and each one is tested again just before use.
    std::vector<Engine::Ref<Engine::Collider>> damaged(inDamage.begin(), inDamage.end());
    const bool rayTracking = type == ExplosionType::RayTracking;
    for (const auto& ref : damaged) {
        Engine::Collider* collider = ref.Get();
        if (collider == nullptr || collider->IsMarked() || HealthSystem::IsHitThroughParts(collider->Owner()))
            continue;
        const Engine::Vector3 offset = collider->GetTransform()->Position() - centre;
        if (!rayTracking) {
            ApplyExplosion(collider->GetTransform(), offset);
            HitCallbacks::RaiseExplosionHit(collider->Owner(), false);
            continue;
        }
        // The first thing on the line from the centre takes the explosion, which may be an obstacle. The
        // root collider of a body hit through its parts is passed, so each part in reach takes its share
        // and the kill is credited through it.
        Engine::RaycastHit hit;
        if (FirstOnLine(centre, offset, hit)) {
            // The damage goes to the object that was hit, while offset still points to the
            // collider found in the sphere, so the death force keeps that direction.
            ApplyExplosion(hit.transform, offset);
            HitCallbacks::RaiseExplosionHit(hit.object, true);
        }
    }
    // The flag governs only the spawned copies; characters get their shake and rumble either way.
    if (addEffects) AddEffects();
    ApplyCharacterEffects(centre, scale);
    // This comes last because the steps above still read this object's transform and fields. If
    // the object is kept, exploded stays set and it can't go off again.
    if (destroyOnExplode) Engine::Destroy(Owner());
}

bool Explosive::FirstOnLine(const Engine::Vector3& centre, const Engine::Vector3& offset,
                            Engine::RaycastHit& first) {
    std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(centre, offset);
    // Sorting by distance means no order is assumed of the query; hits at equal distance keep the
    // order they came in.
    std::stable_sort(hits.begin(), hits.end(), [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const Engine::RaycastHit& hit : hits) {
        if (HealthSystem::IsHitThroughParts(hit.object)) continue;
        first = hit;
        return true;
    }
    return false;
}

void Explosive::ApplyCharacterEffects(const Engine::Vector3& centre, float scale) {
    // Each character once, whether the sphere reaches its body's own collider or one of its body parts.
    // The effect sphere looks on the default query layers, not the damage mask: the damage mask leaves
    // out the bodies' root colliders, which are the only colliders of the player's body.
    std::vector<Engine::Ref<CharacterManager>> characters;
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(centre, effectRadius * scale, Engine::LayerMask::DefaultQuery())) {
        CharacterManager* hub = collider->Owner()->GetComponentInParent<CharacterManager>();
        if (hub == nullptr) continue;
        // A character usually owns several colliders, and without this search three of them in the
        // sphere would shake its camera three times.
        if (std::find(characters.begin(), characters.end(), Engine::Ref<CharacterManager>(hub)) !=
            characters.end()) {
            continue;
        }
        characters.emplace_back(hub);
    }
    for (const auto& ref : characters) {
        CharacterManager* hub = ref.Get();
        if (hub == nullptr) continue;
        const float a = Engine::Vector3::Distance(centre, hub->GetTransform()->Position());
        if (CameraManager* camera = hub->cameraManager.Get()) {
            const float reach = effectRadius != 0.0f ? 1.0f - a * scale / effectRadius : 0.0f;
            camera->ShakeCameras(Engine::Mathf::Clamp01(reach) * cameraShake);
        }
        if (GamepadManager* rumble = GamepadManager::Instance()) rumble->BeginVibration(1.0f, 1.0f, 0.8f);
        // Only the muffling follows in this loop, so leaving early here costs the character no
        // other effect.
        if (!audioLowPassFilter) continue;
        AudioFiltersManager* filters = hub->Owner()->GetComponentInChildren<AudioFiltersManager>();
        if (filters == nullptr) continue;
        const float cutoff = effectRadius != 0.0f ? a * lowPassCutoffFrequency / effectRadius * scale : 0.0f;
        const float dt = Engine::Time::Delta();
        filters->SetLowPass(cutoff, 1000.0f * dt);
        filters->ResetLowPass(lowPassSmoothness * dt, lowPassTime);
    }
}

void Explosive::ApplyExplosion(Engine::Transform* target, const Engine::Vector3& offset) {
    // The explosive's own collider can lie inside its sphere, so it is passed over and neither
    // damages nor pushes itself.
    if (target == nullptr || target == GetTransform()) return;
    Engine::SceneObject* object = target->Owner();
    const Engine::Vector3 centre = GetTransform()->Position();
    const float reach = radius * ScaleFactor();
    Actor* attacker = source.IsAlive() ? source.Get() : nullptr;

    // The direct and the group branch are independent: an object carrying both components goes
    // through both.
    if (IDamageable* direct = object->GetComponent<IDamageable>()) {
        direct->Damage(damage, attacker);
        direct->SetDeathForce(offset * force);
    }
    if (IDamageableGroup* group = object->GetComponent<IDamageableGroup>()) {
        if (IDamageable* victim = group->GetDamageable()) {
            // A body with all n parts in the sphere takes the full damage in total.
            const int n = std::max(victim->GetGroupsCount(), 1);
            // With damage 150 and n = 5 each part deals 30, so two parts in reach cost the body
            // 60. A count of 0 is raised to 1 above, which avoids a division by zero.
            victim->Damage(damage / static_cast<float>(n), attacker);
            if (!victim->IsDead()) {
                UIManager* hud = UIManager::Instance();
                if (Hitmarker* marker = hud != nullptr ? hud->GetHitmarker() : nullptr)
                    marker->Enable(false, false, 0.0f);
            }
            // Several parts of one body arrive here in turn. The confirmed flag makes the first
            // fatal part report the kill and keeps the later ones from reporting it again.
            if (attacker != nullptr && victim->IsDead() && !victim->DeadConfirmed()) {
                const ActorManager* slot = attacker->GetActorManager();
                Actor* killer = slot != nullptr ? slot->GetActor() : nullptr;
                if (killer != nullptr && killer->OnKill()) killer->OnKill()(victim->GetActor(), group);
                victim->SetDeadConfirmed(true);
            }
            if (Ragdoll* ragdoll = victim->GetRagdoll()) {
                for (const auto& limb : ragdoll->Rigidbodies()) {
                    if (Engine::Rigidbody* rb = limb.Get()) {
                        // Each part's call pushes every limb, so the force is shared as the damage
                        // is: with force 7 and n = 5 a call uses 1.4, and five calls add up to 7.
                        // VelocityChange ignores mass.
                        rb->AddExplosionForce(force / static_cast<float>(n), centre, reach, 1.0f,
                                              Engine::ForceMode::VelocityChange);
                    }
                }
            }
        }
    }
    if (ShootingSheet* sheet = ExtensionMethods::SearchFor<ShootingSheet>(object)) sheet->Enable();
    if (Door* door = ExtensionMethods::SearchFor<Door>(object)) door->Interact(GetTransform());
    // This needs no damageable component, so loose props are pushed too, with the undivided force.
    if (Engine::Rigidbody* rb = object->GetComponent<Engine::Rigidbody>()) {
        rb->AddExplosionForce(force, centre, reach, 1.0f, Engine::ForceMode::VelocityChange);
    }
}

void Explosive::AddEffects() {
    const Engine::Transform* own = GetTransform();
    const float scale = ScaleFactor();
    if (explosion != nullptr) {
        const Engine::Quaternion rotation =
            own->Rotation() * Engine::Quaternion::Euler(explosionEffactRotationOffset);
        if (Engine::SceneObject* copy =
                Engine::Instantiate(explosion, own->Position() + explosionEffactOffcet, rotation)) {
            // Multiplies the scale authored in the template instead of replacing it, so
            // explosionSize 1 leaves the effect as made.
            copy->GetTransform()->SetLocalScale(copy->GetTransform()->LocalScale() * explosionSize);
            Engine::Destroy(copy, clearDelay);
        }
    }
    if (craterDecal != nullptr) {
        Engine::RaycastHit hit;
        // The ray ends at the damage radius, so an explosion higher above the ground than that
        // leaves no crater.
        if (Engine::Physics::Raycast(own->Position(), Engine::Vector3::Down(), hit, radius * scale)) {
            const Engine::Quaternion rotation =
                Engine::Quaternion::FromToRotation(Engine::Vector3::Up(), hit.normal);
            // The small lift keeps the decal from lying in the same plane as the surface, where
            // the two would flicker.
            if (Engine::SceneObject* copy =
                    Engine::Instantiate(craterDecal, hit.point + Engine::Vector3::Up() * 0.01f, rotation)) {
                copy->GetTransform()->SetLocalScale(copy->GetTransform()->LocalScale() * craterSize);
                Engine::Destroy(copy, clearDelay);
            }
        }
    }
    if (explosionEffect != nullptr) {
        if (Engine::SceneObject* copy =
                Engine::Instantiate(explosionEffect, own->Position(), own->Rotation())) {
            // Lets a template authored as inactive show up, before its pieces are pushed.
            copy->SetActive(true);
            for (Engine::Rigidbody* rb : copy->GetComponentsInChildren<Engine::Rigidbody>()) {
                rb->AddExplosionForce(explosionEffectForce, own->Position(), radius * scale, 1.0f,
                                      Engine::ForceMode::VelocityChange);
            }
            Engine::Destroy(copy, clearDelay);
        }
    }
}

}  // namespace Quenra::Vexhold
