/*
 * Gives layout groups their shared base: registration with the UiSystem while enabled, the list of
 * children to arrange, and the step that writes a child's place. A derived group collects children
 * with LayoutChildren, then calls PlaceAlongAxis once per axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void LayoutGroup::OnCreate() {
    EnsureRectTransform(Owner());
}

void LayoutGroup::OnEnable() {
    UiSystem::Get().AddLayout(this);
}

void LayoutGroup::OnDisable() {
    if (World* w = World::Current()) {
        if (UiSystem* ui = w->FindSystem<UiSystem>()) ui->RemoveLayout(this);
    }
    UiSystem::NotifyRectChanged();
}

RectTransform* LayoutGroup::OwnRect() const {
    return GetRectTransform(Owner());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    // Clearing keeps the capacity, so a caller reusing its list avoids new allocations.
    out.clear();
    const SceneObject* o = Owner();
    for (int i = 0; i < o->ChildCount(); ++i) {
        SceneObject* child = o->Child(i);
        if (!LayoutSizes::TakesPart(*child)) continue;
        if (RectTransform* r = GetRectTransform(child)) out.push_back(r);
    }
}

void LayoutGroup::PlaceAlongAxis(RectTransform& child, int axis, float position, float size) {
    // All four values start from the child's current ones, so the other axis keeps its placement.
    Vector2 min = child.AnchorMin();
    Vector2 max = child.AnchorMax();
    Vector2 at = child.AnchoredPosition();
    Vector2 delta = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        // With both anchors on the left edge, delta is the plain width. Position 10, size 100 and
        // pivot 0.5 put the pivot at 60.
        min.x = max.x = 0;
        delta.x = size;
        at.x = position + size * pivot.x;
    } else {
        // Anchored to the top with y pointing up, so distances down are negative: position 10,
        // size 40 and pivot 0.25 give -10 - 30 = -40.
        min.y = max.y = 1;
        delta.y = size;
        at.y = -position - size * (1 - pivot.y);
    }
    child.SetPlacement(min, max, at, delta);
}

}  // namespace Engine
