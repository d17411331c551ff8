/*
 * Replaces the map's pickups each time AllCardsActivated is raised. UpdatePickables destroys the
 * pickups still tracked, draws a group count for each kind and calls SpawnPickables once per kind
 * to fill the chosen groups. spawnedPickables ties the steps together: spawning appends to it,
 * Forget takes a collected pickup out through its Collected event, and the next update empties it.
 */
#include "GameAssets/Scripts/Pickables/PickablesController.h"

#include <algorithm>
#include <utility>

#include "GameAssets/Scripts/EventBus.h"
#include "GameAssets/Scripts/Global.h"
#include "GameAssets/Scripts/Pickables/PickableObject.h"
#include "GameAssets/Scripts/Pickables/PickablesParameters.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Morvent::Pickables::PickablesController)

namespace Morvent::Pickables {

void PickablesController::OnCreate() {
    EventBus::AllCardsActivated.AddListener(this, &PickablesController::UpdatePickables);
}

void PickablesController::OnDestroy() {
    // Pairs with OnCreate, so the bus keeps no callback into a destroyed controller.
    EventBus::AllCardsActivated.RemoveListener(this, &PickablesController::UpdatePickables);
}

std::vector<PickableObject*> PickablesController::SpawnedPickables() const {
    std::vector<PickableObject*> out;
    // A reference whose pickup is gone gives null and is left out.
    for (const Engine::Ref<PickableObject>& pickup : spawnedPickables)
        if (PickableObject* p = pickup.Get()) out.push_back(p);
    return out;
}

void PickablesController::UpdatePickables() {
    for (const Engine::Ref<PickableObject>& pickup : spawnedPickables)
        if (PickableObject* p = pickup.Get()) Engine::Destroy(p->Owner());
    // Cleared before the configuration check, so a failed update leaves no stale references
    // behind.
    spawnedPickables.clear();
    const PickablesParameters* parameters = Global::PickablesParameters();
    if (parameters == nullptr) {
        Engine::Log::Error("Pickups: no Parameters/PickablesParameters; the map gets no pickups.");
        return;
    }
    // With x = 2 and y = 4 the draw below gets the bounds 2 and 5 and gives 2, 3 or 4.
    const Engine::Vector2Int fragments = parameters->FragmentsGroups();
    const Engine::Vector2Int money = parameters->MoneyGroups();
    // Whole numbers from x to y, both included (the integer range excludes its upper end).
    const int fragmentCount = Engine::Random::Range(fragments.x, fragments.y + 1);
    const int moneyCount = Engine::Random::Range(money.x, money.y + 1);
    SpawnPickables(fragmentsGroups, parameters->FragmentTemplate(), fragmentCount);
    SpawnPickables(moneyGroups, parameters->MoneyTemplate(), moneyCount);
}

void PickablesController::SpawnPickables(const std::vector<Engine::Ref<Engine::Transform>>& groups,
                                         const std::shared_ptr<Engine::ObjectTemplate>& pickupTemplate,
                                         int count) {
    // Shuffled by a random key per group, then the first `count`.
    std::vector<std::pair<float, Engine::Transform*>> keyed;
    for (const Engine::Ref<Engine::Transform>& group : groups)
        keyed.emplace_back(Engine::Random::Value01(), group.Get());
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // This only shortens the list: of 5 groups, a count of 3 keeps 3 and a count of 8 keeps 5. A
    // negative count is raised to 0 before the cast, which would otherwise wrap it to a huge size.
    if (count < static_cast<int>(keyed.size())) keyed.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (!pickupTemplate) return;
    for (const auto& [key, group] : keyed) {
        if (group == nullptr) continue;
        for (int i = 0; i < group->ChildCount(); ++i) {
            Engine::SceneObject* copy = Engine::Instantiate(pickupTemplate, group->GetChild(i)->Owner());
            PickableObject* pickup = copy != nullptr ? copy->GetComponent<PickableObject>() : nullptr;
            // The points share one template, so the first failure ends the whole spawn, and the
            // unusable copy is destroyed.
            if (pickup == nullptr) {
                Engine::Log::Error("Pickups: the pickup template has no PickableObject on its root.");
                if (copy != nullptr) Engine::Destroy(copy);
                return;
            }
            // The raw pointer is valid here because the event belongs to that same pickup and is
            // raised before its destruction is requested.
            pickup->Collected.Add([this, pickup] { Forget(pickup); }, this);
            spawnedPickables.emplace_back(pickup);
        }
    }
}

void PickablesController::Forget(PickableObject* pickup) {
    // Runs inside Collected, while the reference still resolves, so it can be matched by pointer.
    std::erase_if(spawnedPickables,
                  [pickup](const Engine::Ref<PickableObject>& p) { return p.Get() == pickup; });
}

}  // namespace Morvent::Pickables
