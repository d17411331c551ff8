/*
 * Turns a new pickup to a random heading, then tests the registered bodies each frame until one is
 * close enough. OnFrame finds the collector and passes it to Collect, which marks the pickup as
 * taken, tells the listeners, requests destruction and then pays from PickablesParameters. Both
 * methods check isCollected, so a direct call to Collect and the frame test cannot both pay.
 */
#include "GameAssets/Scripts/Pickables/PickableObject.h"

#include "GameAssets/Scripts/Common/Objects.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"
#include "Vexhold/Scripts/Actor/Actor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

ENGINE_COMPONENT(Morvent::Pickables::PickableObject)

namespace Morvent::Pickables {

void PickableObject::OnCreate() {
    GetTransform()->SetLocalRotation(
        Engine::Quaternion::AngleAxis(Engine::Random::Range(0.0f, 360.0f), Engine::Vector3::Up()));
}

void PickableObject::OnFrame() {
    if (isCollected) return;
    const Engine::Vector3 here = GetTransform()->Position();
    // A copy: collecting pays the reward, which may change the registry.
    const std::vector<Quenra::Vexhold::Actor*> actors = Objects<Quenra::Vexhold::Actor>::GetList();
    for (Quenra::Vexhold::Actor* actor : actors) {
        if (actor == nullptr || actor->IsMarked() || actor->IsDead()) continue;
        // A body without a pivot is measured from its own transform.
        const Engine::Transform* pivot = actor->Pivot() != nullptr ? actor->Pivot() : actor->GetTransform();
        // Squared lengths need no square root: an offset of (1, 0, 1) gives 2, above 1 * 1, and is
        // skipped.
        if ((pivot->Position() - here).SqrMagnitude() > CollectRadius * CollectRadius) continue;
        Collect(actor);
        return;
    }
}

void PickableObject::Collect(Quenra::Vexhold::Actor* collector) {
    if (isCollected || collector == nullptr) return;
    // Set before the event, so a listener that calls Collect again stops at the guard.
    isCollected = true;
    Collected.Invoke();
    // The code below still reads type, so the component must outlive this call.
    Engine::Destroy(Owner());
    const PickablesParameters* parameters = Global::PickablesParameters();
    if (parameters == nullptr) {
        Engine::Log::Error("Pickups: no Parameters/PickablesParameters; the pickup gives no reward.");
        return;
    }
    if (type == EPickableType::Fragment) {
        if (collector->IsPlayerMember()) parameters->FragmentSound().Play();
        collector->AddFragments(parameters->FragmentsReward());
    } else {
        if (collector->IsPlayerMember()) parameters->MoneySound().Play();
        collector->AddMoney(parameters->MoneyReward(), false);
    }
}

}  // namespace Morvent::Pickables
