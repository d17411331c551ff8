/*
 * Turns hits into lost health, income and at most one death per body. Damage filters and scales
 * the hit, DoDamage stores the source and lowers health, and UpdateSystem raises OnDeath, through
 * which Die runs, before it refreshes the player's display. All of this happens inside the one
 * Damage call, so its caller can read the outcome straight after it. The first frame must come
 * before any hit: it finds the Actor and the ragdoll, fixes the maximum and subscribes Die. The
 * flag `died` separates the first death from everything later.
 */
#include "Vexhold/Scripts/Health/HealthSystem.h"

#include <algorithm>
#include <string>

#include "GameAssets/Scripts/Cards/CardConfig.h"
#include "GameAssets/Scripts/Cards/CardsManager.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Talents/TalentsManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Camera/CameraManager.h"
#include "Vexhold/Scripts/Character/CharacterManager.h"
#include "Vexhold/Scripts/Health/Ragdoll.h"
#include "Vexhold/Scripts/Managers/DeathCamera.h"
#include "Vexhold/Scripts/Managers/GameManager.h"
#include "Vexhold/Scripts/Managers/UIManager.h"
#include "Vexhold/Scripts/UI/DamageIndicator.h"
#include "Vexhold/Scripts/UI/HealthDisplay.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::HealthSystem)

namespace Quenra::Vexhold {

bool HealthSystem::IsHitThroughParts(const Engine::SceneObject* object) {
    const HealthSystem* health = object != nullptr ? object->GetComponent<HealthSystem>() : nullptr;
    return health != nullptr && health->GetGroupsCount() > 0;
}

using Morvent::Global;
using Morvent::Cards::CardConfig;
using Morvent::Cards::ECardType;
using Morvent::Talents::ETalentType;

void HealthSystem::OnFirstFrame() {
    actor = Engine::Ref<Actor>(Owner()->GetComponent<Actor>());
    ragdoll = Engine::Ref<Ragdoll>(Owner()->GetComponent<Ragdoll>());
    OnDeath.Add(this, &HealthSystem::Die);
    if (GameManager* manager = Engine::FindFirst<GameManager>()) {
        deathCamera = Engine::Ref<DeathCamera>(manager->GetDeathCamera());
    }
    // The body's Actor has already added the Health talent, so the talent is part of the maximum.
    maxHealth = health;

    if (type == HealthType::Humanoid) {
        if (HasCharacterManager()) {
            // Ends the spectator view that Respwan may have switched on at the player's previous
            // death.
            if (DeathCamera* spectator = deathCamera.Get()) spectator->Disable();
        }
        // Until this list is filled, GetGroupsCount returns 0 and IsHitThroughParts reports false
        // even for a body with parts.
        groups.clear();
        for (IDamageableGroup* part : Owner()->GetComponentsInChildren<IDamageableGroup>()) {
            groups.emplace_back(part);
        }
        if (HasCharacterManager()) {
            UIManager* hud = UIManager::Instance();
            HealthDisplay* card = hud != nullptr ? hud->GetHealthDisplay() : nullptr;
            if (card != nullptr) card->UpdateCard(health, maxHealth, actor->ActorName(), false);
        }
    } else if (ragdoll.Get() != nullptr || actor.Get() != nullptr) {
        Engine::Log::Warning(
            Owner()->Name() + " (HealthSystem)" +
            " has humanoid components and it's type is Other please change type to Humanoid to "
            "avoid errors.");
    }
}

bool HealthSystem::HasCharacterManager() const {
    const Actor* body = actor.Get();
    return body != nullptr && body->GetCharacterManager() != nullptr;
}

void HealthSystem::Damage(float amount, Actor* damageSource) {
    // A prop without an Actor has no team, so it skips both the block roll and the friendly-fire
    // test. A body that hits itself shares its own TeamID and takes no damage.
    Actor* victim = actor.Get();
    // 1. The player's block talent, rolled before every other test (hits from the own side and on a dead
    //    body roll too).
    if (victim != nullptr && victim->IsPlayerMember()) {
        const float chance = Global::TalentsManager().GetTotalValue(ETalentType::BlockChance);
        if (Engine::Random::Value01() < chance) {
            if (const Morvent::GeneralParameters* general = Global::GeneralParameters())
                general->RicochetSound().Play();
            // A blocked hit leaves nothing behind here: no health loss, no new killer, no income
            // and no OnDamageReceived.
            return;
        }
    }
    // 2. No friendly fire, nothing on a dead body.
    if (victim != nullptr && damageSource != nullptr && victim->TeamID() == damageSource->TeamID()) return;
    // Both halves count: a heal can lift a dead body's health above 0, and then only `died` stops
    // the hit.
    if (health <= 0.0f || died) return;

    if (damageSource != nullptr) {
        // 3. The player's flat damage talent per hit, 4. then the source side's Damage card.
        if (damageSource->IsPlayerMember())
            amount += Global::TalentsManager().GetTotalValue(ETalentType::Damage);
        const CardConfig* card = nullptr;
        if (Global::CardsManager().IsCardActive(damageSource->Team(), ECardType::Damage, card) &&
            card != nullptr) {
            // The talent is added before the card multiplies, so the card raises it too: a hit of
            // 20 with a talent of 5 and a card value of 0.5 gives (20 + 5) * 1.5 = 37.5.
            amount *= 1.0f + card->Value();
        }
        // 5. The source's income uses the full amount, not what health was left.
        damageSource->AddFragmentsForDamage(amount);
        damageSource->TryApplyVampirism(amount);
    }
    DoDamage(amount, damageSource);
    // Listeners get nullptr for damage without a source.
    OnDamageReceived.Invoke(damageSource);
    // The kill reward goes once, to the source of the hit that brought health to 0: later hits stop above.
    if (health <= 0.0f && damageSource != nullptr) damageSource->AddFragmentsForKill();
}

void HealthSystem::DoDamage(float damage, Actor* source) {
    // Set before UpdateSystem, because on a killing hit Respwan hands this Actor to the death
    // camera.
    killer = Engine::Ref<Actor>(source);
    health = std::max(health - damage, 0.0f);
    if (type == HealthType::Humanoid && HasCharacterManager()) {
        if (CameraManager* camera = actor->GetCharacterManager()->cameraManager.Get()) {
            camera->ShakeCameras(damageCameraShake);
        }
    }
    UpdateSystem();
}

void HealthSystem::UpdateSystem() {
    // `died` is still false when the OnDeath listeners start; until Die has finished, IsDead is
    // true through health alone.
    if (!died && health <= 0.0f) OnDeath.Invoke();
    UpdateUI(1.0f);
}

void HealthSystem::UpdateUI(float /*alpha*/) {
    if (type != HealthType::Humanoid || !HasCharacterManager()) return;
    UIManager* hud = UIManager::Instance();
    if (hud == nullptr) return;
    if (DamageIndicator* flash = hud->GetDamageIndicator()) flash->Show();
    if (HealthDisplay* card = hud->GetHealthDisplay())
        card->UpdateCard(health, maxHealth, actor->ActorName(), true);
}

void HealthSystem::Die() {
    Actor* body = actor.Get();
    if (type == HealthType::Humanoid && body != nullptr) {
        const ActorManager* slot = body->GetActorManager();
        if (slot != nullptr && slot->Respawnable()) body->ConfirmDeath();
    }
    if (destoryOnDeath) {
        Engine::SceneObject* target = Owner();
        if (destroyRoot && target->Parent() != nullptr) target = target->Parent();
        Engine::Destroy(target, destroyDelay);
    }
    if (Ragdoll* physical = ragdoll.Get()) physical->Enable(deathForce);
    // Still false on the first death, since the flag is set at the end of Die. Setting it earlier
    // would keep the death camera from starting.
    if (!died) Respwan();
    if (deathEffect != nullptr) {
        const Engine::Transform* pose = GetTransform();
        if (Engine::SceneObject* effect =
                Engine::Instantiate(deathEffect, pose->Position(), pose->Rotation())) {
            effect->SetActive(true);
        }
    }
    died = true;
}

void HealthSystem::Respwan() {
    Actor* body = actor.Get();
    if (body == nullptr || body->GetCharacterManager() == nullptr) return;
    // Without a game manager in the scene there is no death camera, and the player's death shows no
    // spectator view.
    if (DeathCamera* spectator = deathCamera.Get()) spectator->Enable(body, killer.Get());
}

void HealthSystem::Heal(float heal, bool isRegeneration) {
    // Health above the maximum is left alone: 150 with a maximum of 100 stays 150 and raises no
    // event.
    if (health >= maxHealth) return;
    health = std::min(health + heal, maxHealth);
    OnHealed.Invoke(isRegeneration);
}

}  // namespace Quenra::Vexhold
