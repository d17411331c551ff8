/*
 * Scrolls a content rectangle behind a viewport by dragging, by normalized position, and by
 * inertia and a spring after release. Positions are compared in the local space of the content's
 * parent: GetBounds yields both boxes there, and EdgeOffset tells how far the content must move to
 * sit properly within the view. OnBeginDrag records the starting points that OnDrag measures from;
 * during a drag OnLateFrame only samples the velocity, and once it ends it moves the content
 * itself. These movements all go through MoveContentTo, which raises onValueChanged.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Mathf.h"

ENGINE_COMPONENT(Engine::ScrollView)

namespace Engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// How far content dragged `overshoot` pixels past an edge shows: approaches the view size, never more.
float RubberDelta(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // Example: 100 pixels past the edge of a 500 pixel view gives (1 - 1 / 1.11) * 500, about
    // 49.5. The sign of the overshoot is kept.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize *
           (overshoot < 0 ? -1.0f : 1.0f);
}
}  // namespace

// Falls back to the rectangle of the content's parent when no viewport is set, and to nullptr when
// there is none.
RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    const RectTransform* c = content.Get();
    return c && c->Owner()->Parent() ? GetRectTransform(c->Owner()->Parent()) : nullptr;
}

bool ScrollView::GetBounds(Bounds& contentBounds, Bounds& viewBounds) const {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    const RectTransform* parent =
        c && c->Owner()->Parent() ? GetRectTransform(c->Owner()->Parent()) : nullptr;
    if (!c || !view || !parent) return false;
    const Rect r = c->GetRect();
    const Vector3 p = c->LocalPosition();
    const Vector3 s = c->LocalScale();
    // The rectangle is relative to the content's pivot, so it is scaled and then shifted by the
    // local position. Rotation of the content is not taken into account.
    contentBounds.min = {p.x + r.XMin() * s.x, p.y + r.YMin() * s.y};
    contentBounds.max = {p.x + r.XMax() * s.x, p.y + r.YMax() * s.y};
    const Rect v = view->GetRect();
    if (view == parent) {
        viewBounds = {v.Min(), v.Max()};
    } else {
        const Vector2 a = view->LocalPointTo(v.Min(), *parent);
        const Vector2 b = view->LocalPointTo(v.Max(), *parent);
        // Rotation or a negative scale between the two spaces can swap the corners, so minimum and
        // maximum are sorted again.
        viewBounds = {Vector2::Min(a, b), Vector2::Max(a, b)};
    }
    return true;
}

// 0 means the left or bottom edges of content and view meet, 1 the right or top edges. Example:
// content 1000 and view 400 hide 600; content starting 150 before the view gives 0.25.
// Overscrolled content gives values outside 0 to 1.
float ScrollView::NormalizedOnAxis(int axis) const {
    Bounds cb, vb;
    if (!GetBounds(cb, vb)) return 0;
    const float hidden = (At(cb.max, axis) - At(cb.min, axis)) - (At(vb.max, axis) - At(vb.min, axis));
    if (hidden <= 0) return At(vb.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
    return (At(vb.min, axis) - At(cb.min, axis)) / hidden;
}

void ScrollView::SetNormalizedOnAxis(int axis, float value) {
    VisualChanges::Note();
    Bounds cb, vb;
    RectTransform* c = content.Get();
    // NaN is turned away here, before it can reach the anchored position.
    if (!GetBounds(cb, vb) || std::isnan(value)) return;
    const float hidden = (At(cb.max, axis) - At(cb.min, axis)) - (At(vb.max, axis) - At(vb.min, axis));
    if (hidden <= 0) return;
    const float desiredMin = At(vb.min, axis) - Mathf::Clamp01(value) * hidden;
    Vector2 position = c->AnchoredPosition();
    // The bounds are in the parent's space, where a shift of the box equals the same shift of
    // anchoredPosition.
    At(position, axis) += desiredMin - At(cb.min, axis);
    MoveContentTo(position);
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    VisualChanges::Note();
    // Each call measures the bounds afresh, so the second builds on the first one's move;
    // listeners may be called twice.
    SetNormalizedOnAxis(0, value.x);
    SetNormalizedOnAxis(1, value.y);
}

// Returns the correction still needed after the content has moved by `delta`; zero on axes that do
// not scroll. Example: content 1000 wide starting 30 pixels inside the view's left edge gives -30.
Vector2 ScrollView::EdgeOffset(Vector2 delta) const {
    Bounds cb, vb;
    Vector2 offset;
    const RectTransform* c = content.Get();
    if (!GetBounds(cb, vb) || movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float cMin = At(cb.min, axis) + At(delta, axis);
        const float cMax = At(cb.max, axis) + At(delta, axis);
        const float vMin = At(vb.min, axis);
        const float vMax = At(vb.max, axis);
        const float contentSize = cMax - cMin;
        const float viewSize = vMax - vMin;
        if (contentSize < viewSize) {
            // Content that fits rests where its pivot puts it.
            const float target = vMin + (viewSize - contentSize) * At(c->Pivot(), axis);
            At(offset, axis) = target - cMin;
        } else if (cMin > vMin) {
            At(offset, axis) = vMin - cMin;
        } else if (cMax < vMax) {
            At(offset, axis) = vMax - cMax;
        }
    }
    return offset;
}

bool ScrollView::PointerInParentSpace(Vector2 screen, Vector2& out) const {
    const RectTransform* c = content.Get();
    const RectTransform* parent =
        c && c->Owner()->Parent() ? GetRectTransform(c->Owner()->Parent()) : nullptr;
    if (!parent) return false;
    Vector2 local;
    if (!parent->ScreenPointToLocalPoint(screen, local)) return false;
    // Relative to the parent's pivot; anchored positions move by the same amounts.
    out = local;
    return true;
}

void ScrollView::MoveContentTo(Vector2 anchoredPosition) {
    RectTransform* c = content.Get();
    // Unchanged positions stop here, so listeners hear only of real moves, after the content has
    // been placed.
    if (!c || c->AnchoredPosition() == anchoredPosition) return;
    c->SetAnchoredPosition(anchoredPosition);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    // A second pointer cannot take over a drag in progress.
    if (!c || dragging) return;
    // Measured from the press, so the content follows the finger one to one from where it touched.
    if (!PointerInParentSpace(data.pressPosition, pointerStart)) return;
    dragging = true;
    dragPointer = data.pointerId;
    contentStart = c->AnchoredPosition();
    lastContentPosition = contentStart;
    // Grabbing the content stops any glide or spring still running.
    velocity = Vector2::Zero();
    springVelocity = Vector2::Zero();
}

void ScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    Vector2 pointer;
    if (!c || !dragging || data.pointerId != dragPointer || !PointerInParentSpace(data.position, pointer))
        return;
    // Computed from the start of the drag rather than summed per event, so rubber-band resistance
    // does not accumulate and the content meets the finger again when it returns.
    Vector2 position = contentStart + (pointer - pointerStart);
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // EdgeOffset measures from where the content is now, so it is given the difference, not the
    // target.
    const Vector2 offset = EdgeOffset(position - current);
    Bounds cb, vb;
    GetBounds(cb, vb);
    for (int axis = 0; axis < 2; ++axis) {
        const float o = At(offset, axis);
        if (o == 0) continue;
        if (movementType == MovementType::Clamped) {
            At(position, axis) += o;
        } else if (movementType == MovementType::Elastic) {
            // Takes back the whole overshoot, then allows the damped part. Dragged 100 past the
            // minimum edge of a 500 view, o is -100 and the content shows about 49.5 past it.
            At(position, axis) += o - RubberDelta(o, At(vb.max, axis) - At(vb.min, axis));
        }
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEventData& data) {
    if (data.pointerId != dragPointer) return;
    // The velocity is kept, so OnLateFrame can let the content glide on.
    dragging = false;
    dragPointer = -1;
}

void ScrollView::OnDisable() {
    dragging = false;
    dragPointer = -1;
    // Without this the content would resume its old glide when enabled again.
    velocity = Vector2::Zero();
}

void ScrollView::OnLateFrame() {
    RectTransform* c = content.Get();
    const float dt = Time::UnscaledDelta();
    // The frame velocity below divides by dt, so a frame without elapsed time is skipped.
    if (!c || dt <= 0) return;
    Vector2 position = c->AnchoredPosition();
    if (dragging) {
        if (inertia) {
            const Vector2 frameVelocity = (position - lastContentPosition) / dt;
            // Smoothed over several frames: at dt 0.02 a fifth of the gap is closed, so 0 moves to
            // 100 when the frame speed is 500. A finger resting before release lets the velocity
            // die down.
            velocity = Vector2::Lerp(velocity, frameVelocity, dt * 10);
        }
        lastContentPosition = position;
        return;
    }
    const Vector2 offset = EdgeOffset(Vector2::Zero());
    for (int axis = 0; axis < 2; ++axis) {
        float& v = At(velocity, axis);
        const float o = At(offset, axis);
        if (movementType == MovementType::Elastic && o != 0) {
            float& spring = At(springVelocity, axis);
            const float p = At(position, axis);
            // The target is the resting position p + o; the spring keeps its own velocity between
            // frames.
            At(position, axis) = Mathf::SmoothDamp(p, p + o, spring, elasticity, dt);
            if (std::fabs(At(position, axis) - (p + o)) < 0.01f) {
                At(position, axis) = p + o;
                spring = 0;
            }
            // Crossing an edge ends the glide, leaving only the spring to act on this axis.
            v = 0;
        } else if (inertia && v != 0) {
            // Raising the rate to dt makes the decay independent of frame rate: with a rate of
            // 0.25, half a second halves the speed, in one step or in many.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            At(position, axis) += v * dt;
        } else {
            v = 0;
        }
    }
    // The earlier offset was taken before the glide, so the new position is checked again and
    // trimmed to the edge. This also pulls in content left out of place with no velocity.
    if (movementType == MovementType::Clamped) position += EdgeOffset(position - c->AnchoredPosition());
    lastContentPosition = position;
    MoveContentTo(position);
}

}  // namespace Engine
