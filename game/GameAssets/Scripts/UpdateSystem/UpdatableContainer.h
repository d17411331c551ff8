#pragma once
// The objects of one update layer. Additions and removals wait in pending lists and take effect at the
// start of the layer's next update, so UpdateObject calls may register and unregister freely without
// disturbing the pass in progress.
//
// Update(dt): 1. pending additions are appended, in call order, to the live list; 2. each pending removal
// takes out the first occurrence of its object (none: no effect); 3. every live object is updated in list
// order. Additions go first, so an object both added and removed between two updates ends up not
// registered whichever call came first; an object added twice is updated twice per pass and needs two
// removals.
//
// The container holds plain pointers and owns none of the objects: an object must be removed (and one
// update of the layer must have run) before it is deleted.

#include <vector>

#include "GameAssets/Scripts/UpdateSystem/IUpdatable.h"
#include "GameAssets/Scripts/UpdateSystem/UpdateLayer.h"

namespace Morvent {

class UpdatableContainer {
public:
    explicit UpdatableContainer(UpdateLayer layer) : layer(layer) {}

    UpdateLayer Layer() const { return layer; }
    // A null object is ignored.
    void Add(IUpdatable* object) {
        if (object != nullptr) objectsToAddToUpdate.push_back(object);
    }
    void Remove(IUpdatable* object) {
        if (object != nullptr) objectsToRemoveFromUpdate.push_back(object);
    }
    // An error escaping an object's UpdateObject ends the pass there and reaches the caller; the lists
    // stay as they were after steps 1 and 2.
    void Update(float deltaTime);

    // The live list, in registration order (for inspection).
    const std::vector<IUpdatable*>& Objects() const { return objectsToUpdate; }

private:
    UpdateLayer layer;
    std::vector<IUpdatable*> objectsToAddToUpdate;
    std::vector<IUpdatable*> objectsToUpdate;
    std::vector<IUpdatable*> objectsToRemoveFromUpdate;
};

}  // namespace Morvent
