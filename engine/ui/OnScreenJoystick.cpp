/*
 * Turns one finger's press and drags into a handle offset and a direction. OnPointerDown claims
 * the stick by storing the pointer id, the other handlers ignore different ids, and Release frees
 * it.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"

ENGINE_COMPONENT(Engine::OnScreenJoystick)

namespace Engine {

void OnScreenJoystick::OnPointerDown(const PointerEventData& data) {
    if (pointerId >= 0) return;
    pointerId = data.pointerId;
    Follow(data.position);
}

void OnScreenJoystick::OnBeginDrag(const PointerEventData& data) {
    if (data.pointerId == pointerId) Follow(data.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == pointerId) Follow(data.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId == pointerId) Release();
}

void OnScreenJoystick::Follow(Vector2 screen) {
    const RectTransform* self = GetRectTransform(Owner());
    Vector2 local;
    // A range of 0 or less stops here, before the division; the direction and handle then keep
    // their last values.
    if (!self || !self->ScreenPointToLocalPoint(screen, local) || movementRange <= 0) return;
    const Vector2 offset = Vector2::ClampMagnitude(local, movementRange);
    // With range 100, a finger 300 to the right gives offset 100 and direction (1, 0).
    direction = offset / movementRange;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(offset);
}

void OnScreenJoystick::Release() {
    pointerId = -1;
    direction = Vector2::Zero();
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vector2::Zero());
}

}  // namespace Engine
