#pragma once
// The map's pickup spawner, one per map scene. Before every round (when the round's cards have all been
// activated, AllCardsActivated) it removes the pickups left from the last round, draws how many fragment
// groups and money groups this round gets (PickablesParameters), picks that many groups of each kind at
// random and puts a pickup on every point of each picked group. A group is a transform whose children are
// its points, in child order; a draw above the number of groups fills them all.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"

namespace Morvent::Pickables {

class PickableObject;

class PickablesController : public Engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        v("fragmentsGroups", fragmentsGroups);
        v("moneyGroups", moneyGroups);
    }

    // Renews the pickups (see the class comment).
    void UpdatePickables();

    // The authored groups: transforms whose children are the points.
    const std::vector<Engine::Ref<Engine::Transform>>& FragmentsGroups() const { return fragmentsGroups; }
    const std::vector<Engine::Ref<Engine::Transform>>& MoneyGroups() const { return moneyGroups; }
    // The live pickups it created, in creation order.
    std::vector<PickableObject*> SpawnedPickables() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SpawnPickables(const std::vector<Engine::Ref<Engine::Transform>>& groups,
                        const std::shared_ptr<Engine::ObjectTemplate>& pickupTemplate, int count);
    void Forget(PickableObject* pickup);

    // Authored.
    std::vector<Engine::Ref<Engine::Transform>> fragmentsGroups;
    std::vector<Engine::Ref<Engine::Transform>> moneyGroups;

    // Runtime.
    std::vector<Engine::Ref<PickableObject>> spawnedPickables;
};

}  // namespace Morvent::Pickables
