#pragma once
// A scroll view: a content rectangle moved inside a viewport (the content's parent unless set) by
// dragging. Horizontal and vertical scrolling are switched separately; the component's enabled flag
// switches scrolling as a whole (a disabled scroll view takes no drags, which then go to what lies
// above it). Dragging past an edge gives way elastically and springs back over `elasticity` seconds
// after release; a released drag keeps its speed and slows by decelerationRate per second.
//
// Normalised position: 0..1 per axis, 0 = left / bottom, 1 = right / top, over the part of the content
// that does not fit the viewport. Content that fits reads 0, or 1 when its lower edge lies below the
// viewport's; writing a position then does nothing.

#include "engine/core/Event.h"
#include "engine/core/ObjectReference.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* r) {
        VisualChanges::Note();
        content = r;
    }
    // The viewport set, else the content's parent rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) {
        VisualChanges::Note();
        viewport = r;
    }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) {
        VisualChanges::Note();
        horizontal = value;
    }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) {
        VisualChanges::Note();
        vertical = value;
    }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) {
        VisualChanges::Note();
        movementType = value;
    }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) {
        VisualChanges::Note();
        inertia = value;
    }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) {
        VisualChanges::Note();
        SetNormalizedOnAxis(0, value);
    }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) {
        VisualChanges::Note();
        SetNormalizedOnAxis(1, value);
    }
    // Content speed after a released drag, pixels per second in the content's parent space.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = Vector2::Zero(); }
    bool IsDragging() const { return dragging; }

    Event<Vector2> onValueChanged;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
    }

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    // Content and viewport bounds in the content's parent space.
    bool GetBounds(Bounds& contentBounds, Bounds& viewBounds) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // How far the content must move to sit within the viewport's edges (zero when it does).
    Vector2 EdgeOffset(Vector2 delta) const;
    bool PointerInParentSpace(Vector2 screen, Vector2& out) const;
    void MoveContentTo(Vector2 anchoredPosition);

    // Authored.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    // Runtime.
    bool dragging = false;
    int dragPointer = -1;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 velocity;
    Vector2 lastContentPosition;
    Vector2 springVelocity;
};

}  // namespace Engine
