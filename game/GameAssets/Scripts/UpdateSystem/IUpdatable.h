#pragma once
// A plain object driven by the layered update service (UpdateSystem) in the layers it registered for.

#include "GameAssets/Scripts/UpdateSystem/UpdateLayer.h"

namespace Morvent {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    // Called once per pass of each layer the object is registered in; `deltaTime` in seconds.
    virtual void UpdateObject(UpdateLayer updateLayer, float deltaTime) = 0;
};

}  // namespace Morvent
