/*
 * Derives a rectangle's local position and cached size from its authored anchors, pivot,
 * anchoredPosition and sizeDelta. Setters store the new values, then re-place either this
 * rectangle alone or its whole subtree, because children compute their size from the parent's
 * cached one. That is why parents have to be placed before their children. A local position
 * written from outside runs the other way, through PoseChanged, into anchoredPosition. The point
 * conversions at the end only read the placed result.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::RectTransform)

namespace Engine {

void RectTransform::SetAnchorMin(Vector2 value) {
    VisualChanges::Note();
    anchorMin = value;
    SizeChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    VisualChanges::Note();
    anchorMax = value;
    SizeChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    VisualChanges::Note();
    anchorMin = min;
    anchorMax = max;
    SizeChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    VisualChanges::Note();
    pivot = value;
    SizeChanged();
}

// Runs Apply rather than the whole subtree: the size does not depend on this value, and the
// children are placed relative to this pivot, so their local placement stays valid.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value != anchoredPosition) VisualChanges::Note();
    anchoredPosition = value;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value != sizeDelta) VisualChanges::Note();
    sizeDelta = value;
    SizeChanged();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    VisualChanges::Note();
    // Has to be read before sizeDelta changes, since it is derived from it. With pivot 0.5,
    // anchoredPosition 0 and sizeDelta 100 the offsets are -50 and 50; setting the minimum to -30
    // gives sizeDelta 80 and anchoredPosition 10, so the maximum stays at 50.
    const Vector2 max = OffsetMax();
    sizeDelta = max - value;
    anchoredPosition = value + Vector2::Scale(sizeDelta, pivot);
    SizeChanged();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    VisualChanges::Note();
    const Vector2 min = OffsetMin();
    sizeDelta = value - min;
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
    SizeChanged();
}

void RectTransform::SetPlacement(Vector2 min, Vector2 max, Vector2 position, Vector2 sizeDeltaValue) {
    // Compared before the fields are overwritten. A pure move then skips the descendants, and an
    // identical placement notes no visual change.
    const bool resized = min != anchorMin || max != anchorMax || sizeDeltaValue != sizeDelta;
    if (resized || position != anchoredPosition) VisualChanges::Note();
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
    sizeDelta = sizeDeltaValue;
    if (resized) {
        SizeChanged();
    } else {
        Apply();
    }
}

// Example: under a parent 400 wide with anchors 0 to 0.5, asking for 250 stores sizeDelta.x = 50,
// and Apply gets back 200 + 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    VisualChanges::Note();
    const Vector2 parent = ParentSize();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = value - parent.x * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - parent.y * (anchorMax.y - anchorMin.y);
    }
    SizeChanged();
}

const RectTransform* RectTransform::ParentRect() const {
    const std::uint64_t epoch = SceneObject::HierarchyEpoch();
    // The epoch, not the pointer, tells whether the lookup is current, so a null result is cached
    // too. The pointer must not be used once the epoch has moved.
    if (parentRectEpoch != epoch) {
        const SceneObject* o = Owner();
        parentRect = o && o->Parent() ? GetRectTransform(o->Parent()) : nullptr;
        parentRectEpoch = epoch;
    }
    return parentRect;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->size : Vector2::Zero();
}

// The point of the anchor region at the pivot's fraction, in the parent's local space.
Vector2 RectTransform::Reference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vector2::Zero();
    // Example: a parent 200 wide with pivot 0.5 starts at -100; anchors 0 to 1 and an own pivot of
    // 0.25 give the fraction 0.25, so the point lies at -50.
    const Rect r = parent->GetRect();
    const Vector2 at = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return r.Min() + Vector2::Scale(r.Size(), at);
}

// Places this rectangle alone, reading the parent's cached size, which must already be up to date.
// Without a parent rectangle the size is just sizeDelta.
void RectTransform::Apply() {
    size = Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    const Vector2 p = Reference() + anchoredPosition;
    // While this is set PoseChanged returns early, so the position derived here is not converted
    // back into an anchoredPosition.
    applying = true;
    SetLocalPosition({p.x, p.y, LocalPosition().z});
    applying = false;
    UiSystem::NotifyRectChanged();
}

void RectTransform::ApplyTree() {
    Apply();
    SceneObject* o = Owner();
    if (!o) return;
    for (int i = 0; i < o->ChildCount(); ++i) {
        // Recursion stops at a child with a plain transform. Rectangles below it look only at
        // their direct parent, find no rectangle there, and so do not depend on this size.
        if (RectTransform* child = GetRectTransform(o->Child(i))) child->ApplyTree();
    }
}

void RectTransform::PoseChanged() {
    if (applying) return;
    // The local position was written directly: the anchored position follows it.
    const Vector3 local = LocalPosition();
    // Solves the sum in Apply for anchoredPosition. The size is unaffected, so no descendant needs
    // placing.
    anchoredPosition = Vector2(local.x, local.y) - Reference();
    UiSystem::NotifyRectChanged();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = TransformPoint({r.XMin(), r.YMin(), 0});
    out[1] = TransformPoint({r.XMin(), r.YMax(), 0});
    out[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    out[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    // Most UI chains have no rotation: undo each translation and scale from the root down, in 2D.
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    bool rotated = false;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (depth == kMaxDepth) {
            rotated = true;  // too deep for the fast path
            break;
        }
        const Quaternion q = t->LocalRotation();
        // A unit quaternion with x, y and z all zero is no rotation, whatever the sign of w.
        if (q.x != 0 || q.y != 0 || q.z != 0) rotated = true;
        chain[depth++] = t;
    }
    if (!rotated) {
        Vector2 p = screen;
        // The chain was filled from this transform upward, so it is walked backwards to start at
        // the root. Example: a root at (100, 50) with scale 2 turns screen (300, 250) into (100,
        // 100), which the next transform then takes as its input.
        for (int i = depth - 1; i >= 0; --i) {
            const Vector3 at = chain[i]->LocalPosition();
            const Vector3 s = chain[i]->LocalScale();
            if (s.x == 0 || s.y == 0) return false;
            p = {(p.x - at.x) / s.x, (p.y - at.y) / s.y};
        }
        local = p;
        return true;
    }
    // General path for rotated or very deep chains. Zero scale is ruled out first because it has
    // no inverse.
    const Vector3 scale = LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 p = InverseTransformPoint({screen.x, screen.y, Position().z});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // The order matters: `local` is written only when the conversion succeeds.
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

Vector2 RectTransform::LocalPointTo(Vector2 local, const RectTransform& other) const {
    const Vector3 world = TransformPoint({local.x, local.y, 0});
    const Vector3 p = other.InverseTransformPoint(world);
    return {p.x, p.y};
}

// The class is final, so comparing the dynamic type is the whole test.
RectTransform* GetRectTransform(const SceneObject* object) {
    Transform* t = object ? object->GetTransform() : nullptr;
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

RectTransform* EnsureRectTransform(SceneObject* object) {
    if (!object) return nullptr;
    // An existing rectangle is returned as it stands, without being placed again.
    if (RectTransform* r = GetRectTransform(object)) return r;
    object->ReplaceTransform(std::make_unique<RectTransform>());
    RectTransform* r = GetRectTransform(object);
    r->Apply();
    return r;
}

SceneObject* CreateUiObject(std::string name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(std::move(name), parent);
    EnsureRectTransform(o);
    return o;
}

}  // namespace Engine
