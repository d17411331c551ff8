/*
 * Turns a press of the primary pointer into one strike: OnFrame polls the input, Strike casts the
 * ray, and Resolve applies the result to the object hit. Resolve filters the hit first, then deals
 * damage, then leaves the decal and the push, so a filtered hit has no effect at all. No state is
 * carried from one strike to the next.
 */
#include "Vexhold/Scripts/Weapons/MeleeWeapon.h"

#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/IDamageable.h"
#include "Vexhold/Scripts/Health/IDamageableGroup.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::MeleeWeapon)

namespace Quenra::Vexhold {

namespace {

// Does nothing when there is no UI manager or it has no hit marker, so callers need no check of
// their own.
void ShowHitmarker(bool highlight) {
    UIManager* hud = UIManager::Instance();
    if (Hitmarker* marker = hud != nullptr ? hud->GetHitmarker() : nullptr)
        marker->Enable(highlight, true, 0.0f);
}

}  // namespace

void MeleeWeapon::OnCreate() {
    Setup(itemName, nullptr, nullptr);
}

void MeleeWeapon::OnFrame() {
    if (Engine::InputSystem::Get().PrimaryPressedThisFrame()) Strike();
}

void MeleeWeapon::Strike() {
    const Engine::Transform* self = GetTransform();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(self->Position(), self->Forward(), hit, range)) return;
    Resolve(hit);
}

void MeleeWeapon::Resolve(const Engine::RaycastHit& hit) {
    Engine::SceneObject* object = hit.object;
    if (object == nullptr || object->GetComponent<IgnoreHitDetection>() != nullptr) return;
    const CharacterManager* hub = GetCharacterManager();
    // The ray starts at the weapon itself and can meet the carrier's root; such a hit ends the
    // strike before any damage, decal or push.
    if (hub != nullptr && hit.transform == hub->GetTransform()) return;
    Actor* wielder = GetActor();
    const bool local = wielder != nullptr && wielder->IsLocallyMine();

    IDamageable* direct = object->GetComponent<IDamageable>();
    if (direct != nullptr) {
        direct->Damage(damage, wielder);
        // Health is read after the damage, so the highlight depends on what is left: with a
        // maximum of 100, it shows at 30 or less.
        if (local) ShowHitmarker(direct->GetHealth() <= 0.3f * direct->MaxHealth());
    }
    IDamageableGroup* group = object->GetComponent<IDamageableGroup>();
    IDamageable* body = group != nullptr ? group->GetDamageable() : nullptr;
    // A body that is already dead takes no further damage or death force, but the decal and the
    // push below still apply to it.
    if (body != nullptr && !body->IsDead()) {
        body->Damage(damage * group->GetDamageMultipler(), wielder);
        body->SetDeathForce(-hit.normal * impactForce);
        const Actor* victim = body->GetActor();
        const bool teammate =
            victim != nullptr && wielder != nullptr && victim->TeamID() == wielder->TeamID();
        if (local && !teammate) ShowHitmarker(false);
        // The confirmed flag keeps one death from being credited twice. It is set even when there
        // is no wielder or no kill listener to take the credit.
        if (!body->DeadConfirmed() && body->IsDead()) {
            if (wielder != nullptr && wielder->OnKill()) wielder->OnKill()(body->GetActor(), group);
            body->SetDeadConfirmed(true);
        }
    }

    if (decal != nullptr) {
        const Engine::Quaternion rotation =
            Engine::Quaternion::FromToRotation(Engine::Vector3::Up(), hit.normal);
        if (Engine::SceneObject* copy =
                Engine::Instantiate(decal, hit.point + hit.normal * decalWorldToPoint, rotation)) {
            Engine::Transform* t = copy->GetTransform();
            t->SetLocalScale(t->LocalScale() * decalSize);
            // Parented to the hit object so that the mark follows it when it moves.
            copy->SetParent(object, true);
            Engine::Destroy(copy, 60.0f);
        }
    }
    if (Engine::Rigidbody* pushed = hit.rigidbody)
        pushed->AddForceAtPosition(-hit.normal * impactForce, hit.point, Engine::ForceMode::Impulse);
}

}  // namespace Quenra::Vexhold
