#pragma once
// GridLayoutGroup: active children in cells of one size, row by row from
// the top-left.
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cell_size{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraint_count = 2;

    static void reflect(Reflect<GridLayoutGroup>& r);
    void apply_layout() override;
    LayoutSettings settings() const override;
    // Columns the grid uses for `count` children.
    int column_count(int count) const;
};

template <>
struct FieldTraits<GridConstraint, void> {
    static void load(GridConstraint& f, const DataValue& v, LoadContext&);
    static void copy(GridConstraint& d, const GridConstraint& s, const CloneMap&) { d = s; }
};

}  // namespace engine
