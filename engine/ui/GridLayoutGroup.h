#pragma once
// Places the children in a grid of equal cells, row by row (or column by column).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    // Columns and rows for `count` children in the current rectangle.
    void GridSize(int count, int& columns, int& rows) const;

    static void DeclareFields(FieldTable<GridLayoutGroup>& f);
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::GridLayoutGroup::Axis> {
    using E = engine::ui::GridLayoutGroup::Axis;
    static constexpr engine::EnumEntry<E> entries[] = {{E::Horizontal, "Horizontal"}, {E::Vertical, "Vertical"}};
};
template <>
struct engine::EnumNames<engine::ui::GridLayoutGroup::Constraint> {
    using E = engine::ui::GridLayoutGroup::Constraint;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::Flexible, "Flexible"}, {E::FixedColumnCount, "FixedColumnCount"}, {E::FixedRowCount, "FixedRowCount"}};
};
