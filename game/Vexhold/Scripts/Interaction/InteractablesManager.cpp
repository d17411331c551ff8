/*
 * Collects usable objects by collider and then judges them by transform position. The two need not
 * agree: an object whose edge reaches into the sphere is a candidate even if its position lies
 * beyond `range`.
 */
#include "Vexhold/Scripts/Interaction/InteractablesManager.h"

#include <vector>

#include "Vexhold/Scripts/Interaction/IInteractable.h"
#include "Vexhold/Scripts/Inventory/Inventory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

ENGINE_COMPONENT(Quenra::Vexhold::InteractablesManager)

namespace Quenra::Vexhold {

void InteractablesManager::OnFirstFrame() {
    interactAudio.Equip(Owner(), defaultInteractAudio);
    inventory = Engine::Ref<Inventory>(Owner()->GetComponent<Inventory>());
}

IInteractable* InteractablesManager::GetInteractable() const {
    const Engine::Vector3 origin = GetTransform()->Position();
    const Engine::Vector3 forward = GetTransform()->Forward();
    std::vector<IInteractable*> candidates;
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(origin, range, interactableLayers)) {
        // Asks the collider's own object only, so an interactable on its parent is not found
        // through it.
        for (IInteractable* candidate : collider->Owner()->GetComponents<IInteractable>()) {
            candidates.push_back(candidate);
        }
    }
    auto distance = [&](IInteractable* i) {
        return Engine::Vector3::Distance(origin, i->GetTransform()->Position());
    };
    IInteractable* result = nullptr;
    for (IInteractable* candidate : candidates) {
        // At equal distance the current result stays.
        IInteractable* best =
            result != nullptr && !(distance(candidate) < distance(result)) ? result : candidate;
        const Engine::Vector3 direction = (best->GetTransform()->Position() - origin).Normalized();
        // The default limit of 0.5 is the cosine of 60 degrees, so a candidate must lie less than
        // 60 degrees off the forward direction.
        result = Engine::Vector3::Dot(forward, direction) > fieldOfInteractions ? best : nullptr;
    }
    return result;
}

}  // namespace Quenra::Vexhold
