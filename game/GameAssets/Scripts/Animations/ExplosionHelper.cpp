/*
 * Applies area damage in two passes. The first walks the actor registry and collects the living
 * enemies of the attacker in range; the second damages them and credits kills to the attacker's
 * slot.
 */
#include "GameAssets/Scripts/Animations/ExplosionHelper.h"

#include <vector>

#include "GameAssets/Scripts/Common/Objects.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "Vexhold/Scripts/Health/IDamageable.h"
#include "_Project/Scripts/Actors/ActorManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Instantiate.h"

namespace Morvent {

using Quenra::Vexhold::Actor;
using Quenra::Vexhold::IDamageable;

void ExplosionHelper::Explode(const std::shared_ptr<Engine::ObjectTemplate>& vfxTemplate,
                              const Engine::Vector3& position, Actor* target, Actor* attacker, float damage) {
    if (vfxTemplate != nullptr) Engine::Instantiate(vfxTemplate, position, Engine::Quaternion::Identity());
    if (attacker == nullptr) return;

    // Damage may run code that changes the registry or removes a body, so the list is completed
    // first and each reference is resolved and checked again when its turn comes.
    std::vector<Engine::Ref<Actor>> victims;
    for (Actor* actor : Objects<Actor>::GetList()) {
        if (actor == nullptr || actor->IsMarked() || actor == target || actor->IsDead()) continue;
        if (actor->TeamID() == attacker->TeamID()) continue;
        if (Engine::Vector3::Distance(actor->GetTransform()->Position(), position) > ExplosionRange) continue;
        victims.emplace_back(actor);
    }
    for (const Engine::Ref<Actor>& ref : victims) {
        Actor* victim = ref.Get();
        IDamageable* health = victim != nullptr ? victim->GetHealthSystem() : nullptr;
        if (health == nullptr) continue;
        health->Damage(damage, attacker);
        // The confirmed flag keeps one death from being credited twice. It is set even when the
        // attacker has no slot to receive the kill.
        if (health->IsDead() && !health->DeadConfirmed()) {
            if (Quenra::Vexhold::ActorManager* slot = attacker->GetActorManager()) slot->AddKill();
            health->SetDeadConfirmed(true);
        }
    }
}

}  // namespace Morvent
