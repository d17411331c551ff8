#pragma once
// Horizontal and vertical layout groups: children in a row (left to right) or a column (top to bottom)
// inside the group's rectangle minus padding, spacing pixels apart. Along each axis a group either keeps
// each child's own size or controls it (the child's preferred size, plus a share of the room left when
// the child is flexible or force-expand is on). The block of children is placed by childAlignment; on
// the other axis a child that is not expanded is aligned the same way.

#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Engine {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    Padding GetPadding() const { return padding; }
    void SetPadding(Padding value);
    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);
    void SetChildControlSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);
    bool ReverseArrangement() const { return reverseArrangement; }
    void SetReverseArrangement(bool value);

    void RebuildLayout() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override;

    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
        v("reverseArrangement", reverseArrangement);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis(mainAxis) {}

private:
    float ChildSize(const RectTransform& child, int axis, bool preferred) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    int mainAxis;  // 0: a row, 1: a column
    Padding padding;
    float spacing = 0;  // pixels
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;
    // Runtime: the rebuild's lists, kept so a rebuild allocates nothing once warm.
    std::vector<RectTransform*> placing;
    std::vector<float> sizes;
    std::vector<float> flex;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    template <class V>
    void Fields(V& v) {
        HorizontalOrVerticalLayoutGroup::Fields(v);
    }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    template <class V>
    void Fields(V& v) {
        HorizontalOrVerticalLayoutGroup::Fields(v);
    }
};

}  // namespace Engine
