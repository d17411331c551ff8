#pragma once
// An on-screen stick. A finger pressing it drives it until lifted; no other finger moves it meanwhile.
// The handle follows the finger from the stick's pivot, up to movementRange pixels of the canvas; the
// direction is the handle offset divided by the range (length at most 1) and is zero when released.

#include "engine/core/ObjectReference.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class OnScreenJoystick final : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IBeginDragHandler,
                               public IDragHandler {
public:
    OnScreenJoystick() { SkipFrameCalls(); }

    Vector2 Direction() const { return direction; }
    bool IsHeld() const { return pointerId >= 0; }
    float MovementRange() const { return movementRange; }
    void SetMovementRange(float value) {
        VisualChanges::Note();
        movementRange = value;
    }
    RectTransform* Handle() const { return handle.Get(); }
    void SetHandle(RectTransform* r) {
        VisualChanges::Note();
        handle = r;
    }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        v("handle", handle);
        v("movementRange", movementRange);
    }

protected:
    void OnDisable() override { Release(); }

private:
    void Follow(Vector2 screen);
    void Release();

    // Authored.
    Ref<RectTransform> handle;
    float movementRange = 100;  // pixels of the canvas
    // Runtime.
    int pointerId = -1;
    Vector2 direction;
};

}  // namespace Engine
