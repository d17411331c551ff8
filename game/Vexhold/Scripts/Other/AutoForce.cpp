/*
 * Applies the authored force and torque through a body looked up once, until a contact clears
 * isOn, which nothing here sets again.
 */
#include "Vexhold/Scripts/Other/AutoForce.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Quenra::Vexhold::AutoForce)

namespace Quenra::Vexhold {

void AutoForce::OnFirstFrame() {
    body = Engine::Ref<Engine::Rigidbody>(Owner()->GetComponent<Engine::Rigidbody>());
}

void AutoForce::OnFrame() {
    Engine::Rigidbody* target = body.Get();
    // An object without a body is left alone.
    if (!isOn || target == nullptr) return;
    target->AddRelativeForce(forceValue, forceMode);
    target->AddRelativeTorque(torqueValue, forceMode);
}

void AutoForce::OnContactEnter(const Engine::Contact& /*contact*/) {
    if (stopOnContact) isOn = false;
}

}  // namespace Quenra::Vexhold
