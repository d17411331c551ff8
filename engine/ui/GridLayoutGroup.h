#pragma once
// A grid layout group: children in cells of cellSize, spacing pixels apart, filled row by row from the
// upper left. The column count is what fits the group's width (flexible), or fixed by the constraint.
// The block of cells is placed inside the padding by childAlignment.

#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace Engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value);
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value);
    Padding GetPadding() const { return padding; }
    void SetPadding(Padding value);
    void SetConstraint(Constraint value, int count);
    void SetChildAlignment(TextAnchor value);

    // Columns and rows the current children take.
    int ColumnCount() const;
    int RowCount() const;

    void RebuildLayout() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override { return PreferredSize(axis); }

    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }

private:
    Padding padding;
    Vector2 cellSize{100, 100};  // pixels
    Vector2 spacing;             // pixels
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace Engine
