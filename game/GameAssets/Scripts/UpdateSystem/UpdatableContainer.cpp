#include "GameAssets/Scripts/UpdateSystem/UpdatableContainer.h"

#include <algorithm>

namespace Morvent {

void UpdatableContainer::Update(float deltaTime) {
    objectsToUpdate.insert(objectsToUpdate.end(), objectsToAddToUpdate.begin(), objectsToAddToUpdate.end());
    objectsToAddToUpdate.clear();

    for (IUpdatable* object : objectsToRemoveFromUpdate) {
        const auto found = std::find(objectsToUpdate.begin(), objectsToUpdate.end(), object);
        if (found != objectsToUpdate.end()) objectsToUpdate.erase(found);
    }
    objectsToRemoveFromUpdate.clear();

    // By index: calls made during the pass only touch the pending lists, never this one.
    for (std::size_t i = 0; i < objectsToUpdate.size(); ++i)
        objectsToUpdate[i]->UpdateObject(layer, deltaTime);
}

}  // namespace Morvent
