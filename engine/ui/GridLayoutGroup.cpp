/*
 * Arranges the children in equal cells inside the padded rectangle. SetLayout gets the children
 * from LayoutChildren, asks GridSize for the columns and rows, aligns the occupied block in the
 * free space and gives each child its cell through Place. It also records the preferred size,
 * which FitContent then uses, so that call comes last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/ui/RectTransform.h"

JETRACE_COMPONENT_NAMED(engine::ui::GridLayoutGroup, "GridLayoutGroup")

namespace engine::ui {

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
    // At least 1, since it is used as a divisor.
    const int c = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = c;
        // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. An empty grid
        // still counts one row.
        rows = std::max(1, (count + c - 1) / c);
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = c;
        columns = std::max(1, (count + c - 1) / c);
        return;
    }
    const RectTransform* self = GetComponent<RectTransform>();
    const float width = self ? self->rect().width - static_cast<float>(m_Padding.left + m_Padding.right) : 0;
    const float step = cellSize.x + spacing.x;
    // N cells have only N - 1 gaps, so one spacing is added to the width before dividing. Width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the 0.001 keeps rounding error
    // from dropping that to 2.
    columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
    rows = std::max(1, (count + columns - 1) / columns);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const Rect r = self->rect();
    auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // Alignment counts only the cells in use: 3 children in a 5-column grid are centred as a block
    // 3 cells wide.
    const int usedColumns = std::min(columns, std::max(1, n));
    const int usedRows = std::min(rows, std::max(1, n));
    const float blockW = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
    const float blockH = static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
    // Unlike the block, this counts the full columns and rows, including empty ones.
    m_PreferredSize = {static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x +
                           static_cast<float>(m_Padding.left + m_Padding.right),
                       static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y +
                           static_cast<float>(m_Padding.top + m_Padding.bottom)};
    const float innerW = r.width - static_cast<float>(m_Padding.left + m_Padding.right);
    const float innerH = r.height - static_cast<float>(m_Padding.top + m_Padding.bottom);
    // A block larger than the inner space gets no offset and starts at the padding.
    const float x0 = static_cast<float>(m_Padding.left) + std::max(0.0f, innerW - blockW) * AlignX();
    const float y0 = static_cast<float>(m_Padding.top) + std::max(0.0f, innerH - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (startAxis == Axis::Horizontal) {
            col = i % columns;
            row = i / columns;
        } else {
            // Fills downwards first: with 3 rows, child 4 lands in row 1, column 1.
            row = i % rows;
            col = i / rows;
        }
        Place(*children[static_cast<size_t>(i)].rect, x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
    FitContent();
}

void GridLayoutGroup::DeclareFields(FieldTable<GridLayoutGroup>& f) {
    DeclareLayoutFields(f);
    f.Add("cellSize", &GridLayoutGroup::cellSize);
    f.Add("spacing", &GridLayoutGroup::spacing);
    f.Add("startAxis", &GridLayoutGroup::startAxis);
    f.Add("constraint", &GridLayoutGroup::constraint);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine::ui
