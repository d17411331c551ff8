/*
 * Interact leads to Toggle, which only flips isOpen and picks targetRotation; OnFrame does the
 * actual movement of the pivot. A door used again in mid-swing therefore turns back from where it
 * is.
 */
#include "Vexhold/Scripts/Interaction/Door.h"

#include "Vexhold/Scripts/Interaction/InteractablesManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Quaternion.h"

ENGINE_COMPONENT(Quenra::Vexhold::Door)

namespace Quenra::Vexhold {

void Door::OnFirstFrame() {
    // Open angles are offsets from this starting pose, so a zero targetRotation means closed.
    if (Engine::Transform* swing = pivot.Get()) defaultRotation = swing->LocalEulerAngles();
}

void Door::OnFrame() {
    Engine::Transform* swing = pivot.Get();
    if (swing == nullptr) return;
    const Engine::Quaternion target = Engine::Quaternion::Euler(defaultRotation + targetRotation);
    // Each frame covers a share of the remaining angle: 0.02 seconds at roughness 5 gives a tenth,
    // so the swing slows as it nears the target.
    swing->SetLocalRotation(
        Engine::Quaternion::Lerp(swing->LocalRotation(), target, Engine::Time::Delta() * roughness));
}

void Door::Interact(InteractablesManager* source) {
    if (source != nullptr) Toggle(source->GetTransform()->Position());
}

void Door::Interact(Engine::Transform* source) {
    if (source != nullptr) Toggle(source->Position());
}

void Door::Toggle(const Engine::Vector3& sourcePosition) {
    isOpen = !isOpen;
    if (!isOpen) {
        targetRotation = Engine::Vector3();
        return;
    }
    // Away from the user: a user on the door's right side swings it to -openRotation.
    const Engine::Vector3 direction = (sourcePosition - GetTransform()->Position()).Normalized();
    // A dot product of exactly 0 counts as the right side, so side is never 0 and the door still
    // opens.
    const float side = Engine::Vector3::Dot(direction, GetTransform()->Right()) >= 0.0f ? 1.0f : -1.0f;
    targetRotation = openRotation * -side;
}

}  // namespace Quenra::Vexhold
