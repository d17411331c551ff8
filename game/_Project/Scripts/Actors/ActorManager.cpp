/*
 * Keeps one match member's slot: it spawns the member's body, counts kills and deaths, and reports
 * health to the team panel through the event bus. The slot outlives its bodies, so the score stays
 * in the shared member record while bodies come and go. Spwan returns the new body without storing
 * it; the slot knows its current body only through SetActor, which the health reports, kill events
 * and Respwan depend on.
 */
#include "_Project/Scripts/Actors/ActorManager.h"

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/GeneralParameters.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Matchmaking/MatchMemberInfo.h"
#include "GameAssets/Scripts/Weapons/WeaponConfig.h"
#include "GameAssets/Scripts/Weapons/WeaponsManager.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/HealthSystem.h"
#include "_Project/Scripts/Actors/SpawnManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::ActorManager)

namespace Quenra::Vexhold {

using Morvent::EventBus;

// The record is shared, so kills and deaths counted here show up for its other holders. A null
// member empties the name and turns off scoring and panel updates.
void ActorManager::AssignMember(std::shared_ptr<Morvent::Matchmaking::MatchMemberInfo> newMember,
                                int newIndex) {
    member = std::move(newMember);
    index = newIndex;
    actorName = member != nullptr ? member->Name : std::string();
}

void ActorManager::SetActor(Actor* body) {
    actor = Engine::Ref<Actor>(body);
}

bool ActorManager::IsLocallyMine() const {
    const Actor* body = actor.Get();
    return body != nullptr && body->IsLocallyMine();
}

void ActorManager::OnFirstFrame() {
    // The body below the slot is looked up only when no template asset is set, and before the loop
    // further down deactivates the children.
    if (actorTemplate == nullptr)
        sceneTemplate = Engine::Ref<Actor>(Owner()->GetComponentInChildren<Actor>());
    spwanManager = Engine::Ref<SpawnManager>(SpawnManager::Instance());
    if (!spawnOnCreate) return;
    // The template goes inactive with the other children, so its copies are created inactive.
    Engine::SceneObject* self = Owner();
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(false);
    Spwan();
}

// Returns nullptr when there is no spawn manager, template, spawn point or copy. The copy is
// parented to the slot and wired while still inactive, then activated last, so that its components
// start with the listener and name in place.
Actor* ActorManager::Spwan() {
    SpawnManager* spawns = spwanManager.Get();
    if (spawns == nullptr) {
        Engine::Log::Error(Owner()->Name() +
                           ": no SpawnManager in the scene, so no body is spawned; add one with "
                           "spawn points for team " +
                           std::to_string(teamID) + ".");
        return nullptr;
    }
    const Actor* inScene = sceneTemplate.Get();
    if (actorTemplate == nullptr && inScene == nullptr) {
        Engine::Log::Error(Owner()->Name() +
                           ": no body template (actorTemplate, or an Actor below the slot), so "
                           "no body is spawned.");
        return nullptr;
    }
    Engine::Transform* point = spawns->GetSpawnPoint(teamID);
    // A missing spawn point is not logged here; the slot simply stays without a new body.
    if (point == nullptr) return nullptr;

    Engine::SceneObject* copy =
        actorTemplate != nullptr
            ? Engine::Instantiate(actorTemplate, point->Position(), point->Rotation(), Owner())
            : Engine::Instantiate(inScene->Owner(), point->Position(), point->Rotation(), Owner());
    if (copy == nullptr) return nullptr;
    if (copy->IsActive()) {
        Engine::Log::Warning(Owner()->Name() +
                             ": the body template is active, so its body was created before the "
                             "slot could wire it; author the template inactive.");
    }
    Actor* body = copy->GetComponent<Actor>();
    // The slot listens first, before the body's own listeners are added at its creation.
    if (auto* health = copy->GetComponent<HealthSystem>())
        health->OnDamageReceived.Add(this, &ActorManager::OnDamageDealed);
    // A fresh body is shown with a full bar; later values come from OnDamageDealed.
    if (member != nullptr) EventBus::UpdateTeamPanel.Invoke(member->Team, index, 1.0f);
    if (randomizeName && body != nullptr) body->SetActorName(actorName);
    copy->SetActive(true);
    return body;
}

// The old body is destroyed before the new one is attempted, so when Spwan returns nullptr the
// slot is left without a body.
void ActorManager::Respwan() {
    if (Actor* body = actor.Get()) Engine::Destroy(body->Owner());
    Spwan();
}

// Without a member nothing is counted and no kill event is raised. The sound is played only for a
// member marked as the player.
void ActorManager::AddKill() {
    if (member == nullptr) return;
    ++member->Kill;
    if (member->IsPlayer) {
        if (const Morvent::GeneralParameters* general = Morvent::Global::GeneralParameters()) {
            general->AddKillSound().Play();
        }
    }
    EventBus::KillAdded.Invoke(actor.Get());
}

void ActorManager::AddDeath() {
    if (member != nullptr) ++member->Death;
}

// Sends the remaining health as a fraction: 35 of 100 gives 0.35. A maximum of zero gives 0
// instead of a division by zero. An inactive slot reports nothing.
void ActorManager::OnDamageDealed(Actor* /*attacker*/) {
    if (member == nullptr || !Owner()->IsActiveInTree()) return;
    const Actor* body = actor.Get();
    const IDamageable* health = body != nullptr ? body->GetHealthSystem() : nullptr;
    if (health == nullptr) return;
    const float fraction = health->MaxHealth() > 0.0f ? health->GetHealth() / health->MaxHealth() : 0.0f;
    EventBus::UpdateTeamPanel.Invoke(member->Team, index, fraction);
}

// The selected shop weapon is put at the front of the list, once, on the first call made while the
// body is locally owned. Earlier calls return the authored list and leave the choice open. The
// flag keeps later calls from inserting the weapon again, and it is set even if no weapon template
// is found, so the lookup is not repeated.
const ActorManager::Templates& ActorManager::DefaultItems() {
    if (!defaultItemsSelected && IsLocallyMine()) {
        defaultItemsSelected = true;
        const Morvent::Weapons::WeaponConfig* config = Morvent::Weapons::WeaponsManager::GetWeaponConfig(
            Morvent::Weapons::WeaponsManager::SelectedWeapon());
        std::shared_ptr<Engine::ObjectTemplate> shopWeapon = config != nullptr ? config->Template() : nullptr;
        if (shopWeapon != nullptr) defaultItems.insert(defaultItems.begin(), std::move(shopWeapon));
    }
    return defaultItems;
}

}  // namespace Quenra::Vexhold
