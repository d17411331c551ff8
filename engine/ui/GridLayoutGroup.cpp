/*
 * Arranges layout children in equal cells, filling each row from left to right before starting the
 * next. ColumnCount is the base of everything: RowCount derives from it, and both feed
 * PreferredSize and RebuildLayout, so measuring and placing agree. The setters store a value and
 * report a rectangle change, without placing anything themselves.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/core/VisualChanges.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(Engine::GridLayoutGroup)

namespace Engine {

void GridLayoutGroup::SetCellSize(Vector2 value) {
    VisualChanges::Note();
    cellSize = value;
    UiSystem::NotifyRectChanged();
}
void GridLayoutGroup::SetSpacing(Vector2 value) {
    VisualChanges::Note();
    spacing = value;
    UiSystem::NotifyRectChanged();
}
void GridLayoutGroup::SetPadding(Padding value) {
    VisualChanges::Note();
    padding = value;
    UiSystem::NotifyRectChanged();
}
void GridLayoutGroup::SetConstraint(Constraint value, int count) {
    VisualChanges::Note();
    constraint = value;
    constraintCount = count;
    UiSystem::NotifyRectChanged();
}
void GridLayoutGroup::SetChildAlignment(TextAnchor value) {
    VisualChanges::Note();
    childAlignment = value;
    UiSystem::NotifyRectChanged();
}

int GridLayoutGroup::ColumnCount() const {
    const int n = static_cast<int>(LayoutChildren().size());
    // A count below 1 is treated as 1, which also keeps the division below valid.
    const int count = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns.
            return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const RectTransform* self = OwnRect();
    const float width = self ? self->Width() - padding.left - padding.right : 0;
    // A row of k cells has k - 1 gaps, so one spacing is added to the width before dividing. Width
    // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the 0.001 keeps a rounding
    // error from losing the last one. A step of zero or less puts all children in one row.
    const float step = cellSize.x + spacing.x;
    // Cells that fit side by side; at least one.
    const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
    return std::max(1, std::min(fit, std::max(n, 1)));
}

int GridLayoutGroup::RowCount() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int columns = ColumnCount();
    // Rounds up, so a partly filled last row counts. A fixed row count acts as an upper limit: 4
    // children with 3 rows get 2 columns, and so 2 rows.
    return n == 0 ? 0 : (n + columns - 1) / columns;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int cells = axis == 0 ? ColumnCount() : RowCount();
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // With no children the height is just the padding, but the width still includes a cell, as
    // ColumnCount is at least 1. In flexible mode the preferred width follows from the current
    // width.
    return pad + (cells > 0 ? cells * cell + (cells - 1) * gap : 0);
}

void GridLayoutGroup::RebuildLayout() {
    const RectTransform* self = OwnRect();
    if (!self) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int columns = ColumnCount();
    const int rows = RowCount();
    // Alignment works on the columns really filled: 2 children in 5 fixed columns are centred as a
    // block of 2.
    const int usedColumns = std::min(columns, static_cast<int>(children.size()));
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float roomW = self->Width() - padding.left - padding.right - blockW;
    const float roomH = self->Height() - padding.top - padding.bottom - blockH;
    const int a = static_cast<int>(childAlignment);
    // The remainder by 3 picks the horizontal share of the spare room (none, half, all) and the
    // quotient the vertical one. Value 4 with 100 spare shifts by 50. When the block is larger
    // than the room, it starts at the padding.
    const float startX = padding.left + std::max(roomW, 0.0f) * (a % 3) * 0.5f;
    const float startY = padding.top + std::max(roomH, 0.0f) * (a / 3) * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 5 goes to column 2 of row 1, both counted from 0.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        PlaceAlongAxis(*children[i], 0, startX + column * (cellSize.x + spacing.x), cellSize.x);
        PlaceAlongAxis(*children[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace Engine
