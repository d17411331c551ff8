#pragma once
// A world object a character can use: world pickups, the framework's doors and authored interaction
// points. The character's InteractablesManager finds the usable one in front of it.

#include <string>

#include "engine/core/Transform.h"

namespace Quenra::Vexhold {

class InteractablesManager;

class IInteractable {
public:
    virtual ~IInteractable() = default;

    virtual void Interact(InteractablesManager* source) = 0;
    virtual Engine::Transform* GetTransform() const = 0;
    // The prompt text ("Take Item - Item").
    virtual std::string GetInteractionName() const = 0;
};

}  // namespace Quenra::Vexhold
