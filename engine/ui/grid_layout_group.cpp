/*
 * Places children in equal cells, filling each row before the next. The column count comes from
 * the constraint or from the width that is free, and the block of cells is then aligned as a whole
 * inside the padding.
 */
#include "engine/ui/grid_layout_group.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(GridLayoutGroup);

void FieldTraits<GridConstraint, void>::load(GridConstraint& f, const DataValue& v, LoadContext&) {
    // The index found is cast straight to the enum, so the names must stay in the enumerators'
    // order.
    static const char* const names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    f = static_cast<GridConstraint>(detail::load_enum_value(v, names, 3));
}

void GridLayoutGroup::reflect(Reflect<GridLayoutGroup>& r) {
    r.inherit<LayoutGroup>()
        .field("cell_size", &GridLayoutGroup::cell_size)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraint_count", &GridLayoutGroup::constraint_count);
}

int GridLayoutGroup::column_count(int count) const {
    if (count <= 0) return 1;
    int k = std::max(1, constraint_count);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return k;
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return (count + k - 1) / k;
        case GridConstraint::Flexible: break;
    }
    RectTransform* own = object()->rect_transform();
    float inner = own ? own->rect().width - padding.left - padding.right : 0;
    float step = cell_size.x + spacing.x;
    // The last column needs no spacing after it, so one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact fit
    // from rounding down to 2.
    int cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
    return std::clamp(cols, 1, count);
}

LayoutSettings GridLayoutGroup::settings() const {
    LayoutSettings s = LayoutGroup::settings();
    s[5] = cell_size.x;
    s[6] = cell_size.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    s[9] = static_cast<float>(constraint);
    s[10] = static_cast<float>(constraint_count);
    return s;
}

void GridLayoutGroup::apply_layout() {
    RectTransform* own = object()->rect_transform();
    if (!own) return;
    const auto& kids = layout_children();
    if (kids.empty()) return;
    int n = static_cast<int>(kids.size());
    int cols = column_count(n);
    int rows = (n + cols - 1) / cols;
    // A fixed column count may exceed the children; only columns in use count towards the width
    // being aligned.
    int used_cols = std::min(cols, n);
    Rect r = own->rect();
    float inner_w = r.width - padding.left - padding.right;
    float inner_h = r.height - padding.top - padding.bottom;
    float block_w = used_cols * cell_size.x + (used_cols - 1) * spacing.x;
    float block_h = rows * cell_size.y + (rows - 1) * spacing.y;
    // A block larger than the inner width makes the free space negative, so it spills out
    // according to the alignment.
    float x0 = padding.left + (inner_w - block_w) * align_x();
    float y0 = padding.top + (inner_h - block_h) * align_y();
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        place(kids[i], x0 + col * (cell_size.x + spacing.x), y0 + row * (cell_size.y + spacing.y), cell_size);
    }
}

}  // namespace engine
