#pragma once
// The transform of UI objects: a rectangle placed inside its parent's rectangle by anchors, a pivot and
// offsets. Canvas world space is screen pixels (origin bottom-left, y up), so a rectangle's world position
// is its pivot in screen pixels and a world-to-screen point can be written as a world position.
//
// Placement: the anchors pick a region of the parent rectangle (0..1 on each axis); the rectangle's size
// is the region's size plus sizeDelta; its pivot sits at anchoredPosition from the point of the region at
// the pivot's fraction. offsetMin / offsetMax are the lower-left and upper-right corners relative to the
// region's corners. A rectangle whose parent has no rectangle uses a region of size zero at the parent's
// origin.
//
// Writing the pose through the Transform calls (SetPosition, SetLocalPosition) moves anchoredPosition
// with it. Local rotation and scale are the Transform's.

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/core/VisualChanges.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    // Authored placement.
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    // Both anchors at once (one change, one re-placement).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot); }
    void SetOffsetMax(Vector2 value);
    // Every authored value but the pivot at once (one re-placement): layouts use it.
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot: (-pivot * size, size). Pixels of the canvas.
    Rect GetRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Vector2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }

    float LocalZRotation() const { return LocalEulerAngles().z; }
    void SetLocalZRotation(float degrees) {
        VisualChanges::Note();
        SetLocalEulerAngles({0, 0, degrees});
    }

    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Screen pixels to the point relative to this rectangle's pivot in its local space. False when the
    // rectangle is collapsed (zero scale) and no point maps.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A point in this rectangle's local space expressed in `other`'s local space.
    Vector2 LocalPointTo(Vector2 local, const RectTransform& other) const;

    // Recomputes the local position and size from the authored placement and the parent's rectangle, then
    // the same for descendants. Runs by itself on every change; the UI calls it after a parent change
    // that kept the local pose.
    void Apply();

    template <class V>
    void Fields(V& v) {
        Transform::Fields(v);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("pivot", pivot);
    }

protected:
    // Places the whole subtree, not only this rectangle: a descendant may have been created first (a
    // component of an ancestor activating it inside its own creation call) and placed inside this
    // rectangle's size from before its creation.
    void OnCreate() override { ApplyTree(); }
    void PoseChanged() override;

private:
    // The parent's rectangle transform, or nullptr. Kept until the hierarchy epoch moves (a new parent, a
    // replaced transform, any removal).
    const RectTransform* ParentRect() const;
    Vector2 ParentSize() const;
    Vector2 Reference() const;
    void ApplyTree();
    void SizeChanged() { ApplyTree(); }

    // Authored.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    // Runtime: the size derived by the last placement, pixels of the canvas.
    Vector2 size{100.0f, 100.0f};
    bool applying = false;
    mutable const RectTransform* parentRect = nullptr;
    mutable std::uint64_t parentRectEpoch = 0;  // 0: never looked up
};

// The object's rectangle transform, replacing a plain transform (keeping the local pose) when it has
// none. A Transform* held from before the replacement is gone: take the transform again afterwards.
RectTransform* EnsureRectTransform(SceneObject* object);
// The object's rectangle transform, or nullptr.
RectTransform* GetRectTransform(const SceneObject* object);

// Creates a UI object with a rectangle transform: the last child of `parent` (nullptr: a root of the
// active scene). Valid only while a world runs.
SceneObject* CreateUiObject(std::string name, SceneObject* parent);

}  // namespace Engine
