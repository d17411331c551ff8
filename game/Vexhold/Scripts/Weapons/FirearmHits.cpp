// Firearm::UpdateHits: the resolution of one hit of a hitscan pellet or a projectile. It raises the hit
// callbacks of the hit object, damages what takes damage (directly or through a body part), credits the
// kill of a body-part hit once, shows the hit marker, applies the ExplosiveBullets card (Team1), places the
// decal and pushes the hit rigid body.
//
// The damage it is given is multiplied by the falloff factor it is given, and the hitscan caller passes
// damage already multiplied by that factor: a hitscan pellet deals pellet damage x f x f x the attachments'
// damage multiplier. The body's death force is divided by the pellet count only for alwaysApplyFire guns,
// the rigid-body impulse for every gun whose pellets fire in the same frame. The hit of a gun (or body)
// destroyed since the shot still resolves; the steps that need them are skipped and damage comes from no
// source.

#include <algorithm>

#include "GameAssets/Scripts/Animations/ExplosionHelper.h"
#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/CallbackFunctions/HitCallbacks.h"
#include "Vexhold/Scripts/CallbackFunctions/HitMarkers.h"
#include "Vexhold/Scripts/CallbackFunctions/MathUtilities.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/Hitmarker.h"
#include "Vexhold/Scripts/Weapons/Explosive.h"
#include "Vexhold/Scripts/Weapons/Firearm.h"
#include "Vexhold/Scripts/Weapons/FirearmAttachmentsManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Instantiate.h"

namespace Quenra::Vexhold {

using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Matchmaking::EMatchMemberTeam;

namespace {

// A direct hit that leaves the target at or below this share of its maximum health shows the highlighted
// hit marker.
constexpr float kHighlightHealthShare = 0.3f;
// Seconds a decal stays on an object without a CustomDecal of its own.
constexpr float kDefaultDecalLifetime = 60.0f;

const CardConfig* ActiveExplosiveBullets() {
    const CardConfig* card = nullptr;
    if (!Global::CardsManager().IsCardActive(EMatchMemberTeam::Team1, ECardType::ExplosiveBullets, card)) {
        return nullptr;
    }
    return card;
}

std::shared_ptr<Engine::ObjectTemplate> BulletExplosionEffect() {
    const Morvent::GeneralParameters* general = Global::GeneralParameters();
    return general != nullptr ? general->BulletExplosionVFX() : nullptr;
}

void ShowHitmarker(bool highlight) {
    UIManager* hud = UIManager::Instance();
    if (Hitmarker* marker = hud != nullptr ? hud->GetHitmarker() : nullptr)
        marker->Enable(highlight, true, 0.0f);
}

// The body of a damageable that is a body's health, or nullptr.
Actor* HealthActor(IDamageable* damageable) {
    auto* health = dynamic_cast<HealthSystem*>(damageable);
    return health != nullptr ? health->GetActor() : nullptr;
}

}  // namespace

void Firearm::UpdateHits(Firearm* firearm, Projectile* projectile,
                         const std::shared_ptr<Engine::ObjectTemplate>& defaultDecal, const Engine::Ray& ray,
                         const Engine::RaycastHit& hit, float damage, float damageRangeFactor,
                         Vector3Direction decalDirection) {
    ShotSource source;
    if (firearm != nullptr) source = firearm->MakeShotSource();
    UpdateHits(source, projectile, defaultDecal, ray, hit, damage, damageRangeFactor, decalDirection);
}

void Firearm::UpdateHits(const ShotSource& source, Projectile* projectile,
                         const std::shared_ptr<Engine::ObjectTemplate>& defaultDecal, const Engine::Ray& ray,
                         const Engine::RaycastHit& hit, float damage, float damageRangeFactor,
                         Vector3Direction decalDirection) {
    Engine::SceneObject* object = hit.object;
    if (object == nullptr || object->GetComponent<IgnoreHitDetection>() != nullptr) return;
    const HitInfo info(projectile, ray, hit);

    const bool firearmAlive = source.firearm.IsAlive();
    Actor* shooter = source.shooter.IsAlive() ? source.shooter.Get() : nullptr;
    const CharacterManager* hub = firearmAlive ? source.characterManager.Get() : nullptr;
    const bool selfHit = hub != nullptr && hit.transform == hub->GetTransform();
    if (selfHit) return;

    HitCallbacks::RaiseFirearmHit(object, info);
    if (Explosive* explosive = object->GetComponent<Explosive>())
        explosive->source = Engine::Ref<Actor>(shooter);

    const FirearmAttachmentsManager* attachments =
        firearmAlive ? source.firearm->AttachmentsManager() : nullptr;
    const float multiplier =
        firearmAlive ? (attachments != nullptr ? attachments->damage() : 1.0f) : source.damageMultiplier;
    const float finalDamage = damage * damageRangeFactor * multiplier;
    const bool canExplode = firearmAlive && shooter != nullptr;
    const CardConfig* explosiveBullets = canExplode ? ActiveExplosiveBullets() : nullptr;
    const bool localShooter = shooter != nullptr && shooter->IsLocallyMine();
    bool exploded = false;

    // A direct damageable: a prop, an explosive, or a body's own collider.
    IDamageable* direct = object->GetComponent<IDamageable>();
    if (direct != nullptr) {
        direct->Damage(finalDamage, shooter);
        if (Actor* victim = HealthActor(direct); victim != nullptr && explosiveBullets != nullptr) {
            Morvent::ExplosionHelper::Explode(BulletExplosionEffect(), hit.point, victim, shooter,
                                              finalDamage * explosiveBullets->Value());
            exploded = true;
        }
        if (localShooter) ShowHitmarker(direct->GetHealth() <= kHighlightHealthShare * direct->MaxHealth());
    }

    // A body part of a living body.
    IDamageableGroup* group = object->GetComponent<IDamageableGroup>();
    IDamageable* body = group != nullptr ? group->GetDamageable() : nullptr;
    if (body != nullptr && !body->IsDead()) {
        body->Damage(finalDamage * group->GetDamageMultipler(), shooter);
        bool teammate = false;
        if (Actor* victim = HealthActor(body); victim != nullptr && canExplode) {
            if (explosiveBullets != nullptr) {
                Morvent::ExplosionHelper::Explode(BulletExplosionEffect(), hit.point, victim, shooter,
                                                  finalDamage * explosiveBullets->Value());
                exploded = true;
            }
            teammate = victim->TeamID() == shooter->TeamID();
        }
        const float pellets =
            source.alwaysApplyFire ? static_cast<float>(std::max(source.shotCount, 1)) : 1.0f;
        body->SetDeathForce(-hit.normal * (source.impactForce / pellets));
        if (localShooter && !teammate) ShowHitmarker(false);
    }

    // Kill credit of a body-part hit, once per death.
    if (group != nullptr && direct == nullptr && body != nullptr && !body->DeadConfirmed() &&
        body->IsDead()) {
        if (canExplode && shooter->OnKill()) shooter->OnKill()(body->GetActor(), group);
        body->SetDeadConfirmed(true);
    }

    const CustomDecal* custom = object->GetComponent<CustomDecal>();
    const std::shared_ptr<Engine::ObjectTemplate>& decal =
        custom != nullptr ? custom->decalVFX : defaultDecal;
    if (decal != nullptr) {
        Engine::SceneObject* copy =
            Engine::Instantiate(decal, hit.point, MathUtilities::GetFromToRotation(hit, decalDirection));
        if (copy != nullptr) {
            Engine::Transform* t = copy->GetTransform();
            t->SetLocalScale(t->LocalScale() * source.decalSize);
            copy->SetParent(object, true);
            Engine::Destroy(copy, custom != nullptr ? custom->lifeTime : kDefaultDecalLifetime);
        }
    }

    if (!exploded && explosiveBullets != nullptr) {
        Morvent::ExplosionHelper::Explode(BulletExplosionEffect(), hit.point, nullptr, shooter,
                                          finalDamage * explosiveBullets->Value());
    }

    if (Engine::Rigidbody* pushed = hit.rigidbody) {
        const float pellets =
            source.shotDelay <= 0.0f ? static_cast<float>(std::max(source.shotCount, 1)) : 1.0f;
        pushed->AddForceAtPosition(-hit.normal * (source.impactForce / pellets), hit.point,
                                   Engine::ForceMode::Impulse);
    }
}

}  // namespace Quenra::Vexhold
