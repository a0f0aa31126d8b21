#pragma once
// LayoutGroup: places the active children (with a RectTransform) of its
// object each frame. Children are anchored at the group's top-left corner.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/ui_types.h"

namespace engine {

// A layout's settings as numbers: the layout pass lays out again when they change.
using LayoutSettings = std::array<float, 12>;

class LayoutGroup : public Component, public CanvasTreePart {
public:
    Padding padding;
    ChildAlignment child_alignment = ChildAlignment::UpperLeft;

    static void reflect(Reflect<LayoutGroup>& r);

    virtual void apply_layout() = 0;
    virtual LayoutSettings settings() const;
    void on_enable() override { apply_layout(); }

protected:
    // The children the layout places (active, with a rect), in order; the
    // list is the group's own, reused from one layout to the next.
    const std::vector<RectTransform*>& layout_children() const;
    // Alignment as fractions: 0 left/top, 0.5 middle, 1 right/bottom.
    float align_x() const;
    float align_y() const;
    // Places a child so that its rect's top-left corner sits `x` right of the
    // group's left edge and `y` below its top edge, with the given size.
    void place(RectTransform* child, float x, float y, Vec2 size) const;

private:
    mutable std::vector<RectTransform*> children_;
};

// Children in a row or a column (the shared part of the two).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool child_control_width = false;
    bool child_control_height = false;
    bool child_force_expand_width = false;
    bool child_force_expand_height = false;

    static void reflect(Reflect<LinearLayoutGroup>& r);
    LayoutSettings settings() const override;

protected:
    void lay_out(bool horizontal);

private:
    std::vector<Vec2> sizes_;  // lay_out's, reused
};

}  // namespace engine
