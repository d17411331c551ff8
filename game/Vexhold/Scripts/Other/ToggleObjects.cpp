/*
 * Routes the action's performed callback through Toggle to SetActive, from the first frame until
 * destruction.
 */
#include "Vexhold/Scripts/Other/ToggleObjects.h"

#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::ToggleObjects)

namespace Quenra::Vexhold {

void ToggleObjects::OnFirstFrame() {
    // Overrides an authored isOn, so the first performance switches the objects on.
    SetActive(false);
    inputAction.performed.Add(this, &ToggleObjects::Toggle);
    inputAction.Enable();
}

void ToggleObjects::OnDestroy() {
    // Same pair as in Add, so the action stops calling this component.
    inputAction.performed.Remove(this, &ToggleObjects::Toggle);
    inputAction.Disable();
}

void ToggleObjects::SetActive(bool state) {
    isOn = state;
    for (const Engine::Ref<Engine::SceneObject>& object : objects) {
        if (Engine::SceneObject* o = object.Get()) o->SetActive(state);
    }
}

}  // namespace Quenra::Vexhold
