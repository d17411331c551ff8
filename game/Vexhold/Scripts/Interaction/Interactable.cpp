/*
 * Fires the public event once per use and disregards which character made it.
 */
#include "Vexhold/Scripts/Interaction/Interactable.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::Interactable)

namespace Quenra::Vexhold {

void Interactable::Interact(InteractablesManager* /*source*/) {
    OnInteract.Invoke();
}

}  // namespace Quenra::Vexhold
