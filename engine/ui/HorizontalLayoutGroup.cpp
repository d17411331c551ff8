/*
 * Measures and places the children of a row or a column with one code path, mainAxis choosing
 * which coordinate the children run along. PreferredSize and MinSize add up what the children
 * need, so an enclosing group can size this one. RebuildLayout works the other way, dividing the
 * rectangle the group already has and writing each child's place one axis at a time. The setters
 * note a visual change, store the value and then report a rectangle change.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::HorizontalLayoutGroup)
ENGINE_COMPONENT(Engine::VerticalLayoutGroup)

namespace Engine {

namespace {
// Where a smaller block sits in the room along an axis: 0 at the left / top, 1 at the right / bottom.
float AlignFraction(TextAnchor a, int axis) {
    // The arithmetic needs anchors numbered row by row, three to a row: value 5 is column 2 of row
    // 1, giving 1 across and 0.5 down.
    const int i = static_cast<int>(a);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}
float PaddingStart(const Padding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PaddingTotal(const Padding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetPadding(Padding value) {
    VisualChanges::Note();
    padding = value;
    UiSystem::NotifyRectChanged();
}
void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    VisualChanges::Note();
    spacing = value;
    UiSystem::NotifyRectChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildAlignment(TextAnchor value) {
    VisualChanges::Note();
    childAlignment = value;
    UiSystem::NotifyRectChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    VisualChanges::Note();
    childControlWidth = width;
    childControlHeight = height;
    UiSystem::NotifyRectChanged();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    VisualChanges::Note();
    childForceExpandWidth = width;
    childForceExpandHeight = height;
    UiSystem::NotifyRectChanged();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
    VisualChanges::Note();
    reverseArrangement = value;
    UiSystem::NotifyRectChanged();
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis, bool preferred) const {
    // On an axis the group does not control, the child's current size counts as both its minimum
    // and its preferred size.
    if (!Controls(axis)) return Along(child.Size(), axis);
    return preferred ? LayoutSizes::Preferred(child, axis) : LayoutSizes::Min(child, axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float total = 0;
    for (const RectTransform* c : children) {
        const float s = ChildSize(*c, axis, true);
        // Sizes add up along the main axis, while across it the largest child decides. Children of
        // 50, 80 and 30 with spacing 10 and padding 5 + 5 need 160 + 20 + 10 = 190 along the row;
        // across it, the same numbers would need 80 + 10 = 90.
        total = axis == mainAxis ? total + s : std::max(total, s);
    }
    // The size check matters because size() is unsigned: with no children, size() - 1 would wrap
    // to a huge count. An empty group still takes its padding.
    if (axis == mainAxis && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingTotal(padding, axis);
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float total = 0;
    for (const RectTransform* c : children) {
        const float s = ChildSize(*c, axis, false);
        total = axis == mainAxis ? total + s : std::max(total, s);
    }
    if (axis == mainAxis && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingTotal(padding, axis);
}

void HorizontalOrVerticalLayoutGroup::RebuildLayout() {
    RectTransform* self = OwnRect();
    if (!self) return;
    // A reference to the member list, so the reversal below reorders this scratch list and leaves
    // the object hierarchy alone.
    std::vector<RectTransform*>& children = placing;
    LayoutChildren(children);
    // The spacing count below relies on at least one child.
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int main = mainAxis;
    const int cross = 1 - mainAxis;
    const float innerMain = Along(self->Size(), main) - PaddingTotal(padding, main);
    const float innerCross = Along(self->Size(), cross) - PaddingTotal(padding, cross);

    // Main axis: preferred (or own) sizes, then the room left shared by flexibility.
    sizes.clear();
    // flex stays index for index with sizes and children.
    flex.clear();
    float used = spacing * static_cast<float>(children.size() - 1);
    float flexTotal = 0;
    for (const RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, main, true));
        float f = 0;
        if (Controls(main))
            f = Expands(main) ? std::max(LayoutSizes::Flexible(*c, main), 1.0f)
                              : LayoutSizes::Flexible(*c, main);
        flex.push_back(f);
        used += sizes.back();
        flexTotal += f;
    }
    // Inner size 300 with 200 used leaves 100; flex values 1 and 3 then add 25 and 75. If nothing
    // is flexible, a centred block starts 50 in instead. When room is negative, neither branch
    // runs: children keep their sizes and run past the end.
    const float room = innerMain - used;
    float start = 0;
    if (room > 0 && flexTotal > 0) {
        for (size_t i = 0; i < sizes.size(); ++i) sizes[i] += room * flex[i] / flexTotal;
    } else if (room > 0) {
        start = room * AlignFraction(childAlignment, main);
    }

    float position = PaddingStart(padding, main) + start;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        PlaceAlongAxis(c, main, position, sizes[i]);
        position += sizes[i] + spacing;

        float crossSize = ChildSize(c, cross, true);
        // Force-expand acts only on a controlled axis, and max keeps it from shrinking a child
        // larger than the room.
        if (Controls(cross) && Expands(cross)) crossSize = std::max(crossSize, innerCross);
        // Negative for a child larger than the room: 140 in 100, centred, gives -20, so it sticks
        // out equally on both sides.
        const float offset = (innerCross - crossSize) * AlignFraction(childAlignment, cross);
        PlaceAlongAxis(c, cross, PaddingStart(padding, cross) + offset, crossSize);
    }
}

}  // namespace Engine
