/*
 * Links an input action to markers placed in the world. While the pinger exists, each performed
 * action runs LookAndPing, which casts the ray, creates the marker, records it, plays its sound
 * and finally calls the OnPinged hook.
 */
#include "Vexhold/Scripts/UI/Ping.h"

#include "Vexhold/Scripts/UI/FloatingRect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Instantiate.h"

ENGINE_COMPONENT(Quenra::Vexhold::Ping)
ENGINE_COMPONENT(Quenra::Vexhold::Pinger)

namespace Quenra::Vexhold {

// The pinger takes no frame calls, so what the framework does before its first frame happens here.
void Pinger::OnCreate() {
    // No profile is equipped because each marker brings its own sound to PlayOneShot.
    pingAudio.Equip(Owner(), nullptr);
    inputAction.performed.Add(this, &Pinger::LookAndPing);
    inputAction.Enable();
}

void Pinger::OnDestroy() {
    // Undoes OnCreate with the same object and method pair, so the action no longer calls a
    // destroyed pinger.
    inputAction.performed.Remove(this, &Pinger::LookAndPing);
    inputAction.Disable();
}

void Pinger::LookAndPing() {
    const Engine::Transform* self = GetTransform();
    Engine::RaycastHit hit;
    // A miss ends here, before anything is created.
    if (!Engine::Physics::Raycast(self->Position(), self->Forward(), hit, range, pingableLayers)) return;
    Engine::SceneObject* parent = canvas.Get() != nullptr ? canvas->Owner() : nullptr;
    Engine::SceneObject* copy = Engine::Instantiate(ping, parent);
    Ping* marker = copy != nullptr ? copy->GetComponent<Ping>() : nullptr;
    if (marker == nullptr) return;
    if (FloatingRect* floating = copy->GetComponent<FloatingRect>()) floating->position = hit.point;
    pings.emplace_back(marker);
    if (marker->soundEffect != nullptr) PlayPingSoundEffect(marker);
    // Overrides run last, when the marker is already placed and listed in pings.
    OnPinged(marker);
}

void Pinger::PlayPingSoundEffect(Ping* marker) {
    if (marker != nullptr) pingAudio.PlayOneShot(marker->soundEffect);
}

}  // namespace Quenra::Vexhold
