/*
 * Works out where a group's children go and how large they are, for rows and columns alike.
 * lay_out gathers the children through layout_children, measures them all in a first pass, then
 * shares out the leftover room and hands each one to place. A single routine serves both
 * directions by swapping width and height into main and cross values. The child and size lists are
 * members reused by the next layout, so a reference from layout_children is good just until it is
 * called again.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/world.h"

namespace engine {

void LayoutGroup::reflect(Reflect<LayoutGroup>& r) {
    r.field("padding", &LayoutGroup::padding).field("child_alignment", &LayoutGroup::child_alignment);
}

const std::vector<RectTransform*>& LayoutGroup::layout_children() const {
    children_.clear();
    object()->for_each_child([&](Object* ch) {
        if (ch->active_self() && !ch->is_destroyed() && ch->rect_transform()) children_.push_back(ch->rect_transform());
    });
    return children_;
}

LayoutSettings LayoutGroup::settings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(child_alignment)};
}

LayoutSettings LinearLayoutGroup::settings() const {
    LayoutSettings s = LayoutGroup::settings();
    // The base fills slots 0 to 4. The flags are stored as 0 or 1, and slots 10 and 11 stay zero.
    s[5] = spacing;
    s[6] = child_control_width;
    s[7] = child_control_height;
    s[8] = child_force_expand_width;
    s[9] = child_force_expand_height;
    return s;
}

// Relies on ChildAlignment counting row by row, three to a row: value 5 gives x = (5 % 3) * 0.5 =
// 1 and y = (5 / 3) * 0.5 = 0.5, where the integer division matters.
float LayoutGroup::align_x() const { return (static_cast<int>(child_alignment) % 3) * 0.5f; }
float LayoutGroup::align_y() const { return (static_cast<int>(child_alignment) / 3) * 0.5f; }

void LayoutGroup::place(RectTransform* child, float x, float y, Vec2 size) const {
    child->set_anchors({0, 1});
    child->set_size_delta(size);
    Vec2 pivot = child->pivot();
    // y counts downwards here but upwards in anchored positions, and the position is that of the
    // pivot. A 100 x 40 child with a central pivot at x 10, y 20 gets (60, -40).
    child->set_anchored_position({x + pivot.x * size.x, -y - (1 - pivot.y) * size.y});
}

void LinearLayoutGroup::reflect(Reflect<LinearLayoutGroup>& r) {
    r.inherit<LayoutGroup>()
        .field("spacing", &LinearLayoutGroup::spacing)
        .field("child_control_width", &LinearLayoutGroup::child_control_width)
        .field("child_control_height", &LinearLayoutGroup::child_control_height)
        .field("child_force_expand_width", &LinearLayoutGroup::child_force_expand_width)
        .field("child_force_expand_height", &LinearLayoutGroup::child_force_expand_height);
}

void LinearLayoutGroup::lay_out(bool horizontal) {
    RectTransform* own = object()->rect_transform();
    if (!own) return;
    const auto& kids = layout_children();
    if (kids.empty()) return;
    Rect r = own->rect();
    float inner_w = r.width - padding.left - padding.right;
    float inner_h = r.height - padding.top - padding.bottom;
    // Along the main axis (m) and across it (c).
    float inner_m = horizontal ? inner_w : inner_h, inner_c = horizontal ? inner_h : inner_w;
    bool control_m = horizontal ? child_control_width : child_control_height;
    bool control_c = horizontal ? child_control_height : child_control_width;
    bool expand_m = horizontal ? child_force_expand_width : child_force_expand_height;
    bool expand_c = horizontal ? child_force_expand_height : child_force_expand_width;
    float align_m = horizontal ? align_x() : align_y(), align_c = horizontal ? align_y() : align_x();
    float n = static_cast<float>(kids.size());

    std::vector<Vec2>& sizes = sizes_;  // (main, cross)
    sizes.clear();
    float total = spacing * (n - 1);
    for (auto* k : kids) {
        Vec2 s = k->size();
        Vec2 mc = horizontal ? s : Vec2{s.y, s.x};
        // A child is resized along the main axis only when both flags are on. Three children in
        // 320 with spacing 10 get (320 - 20) / 3 = 100 each; too little room gives 0, not a
        // negative size.
        if (control_m && expand_m) mc.x = std::max(0.0f, (inner_m - spacing * (n - 1)) / n);
        if (control_c && expand_c) mc.y = std::max(0.0f, inner_c);
        sizes.push_back(mc);
        total += mc.x;
    }
    // Children that overflow leave no extra, so they start at the padding and run past the far
    // end. With 300 of room and two centred children of 100, the extra 100 starts the row at 50;
    // with expansion each cell gains 50 instead, and the children start at 25 and 175.
    float extra = std::max(0.0f, inner_m - total);
    float at = (expand_m ? 0 : extra * align_m);
    float cell_extra = expand_m ? extra / n : 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vec2 mc = sizes[i];
        float m = at + cell_extra * align_m;
        // Negative when the child is larger than the room across, so a centred child sticks out
        // equally on both sides.
        float c = (inner_c - mc.y) * align_c;
        at += mc.x + cell_extra + spacing;
        if (horizontal) place(kids[i], padding.left + m, padding.top + c, mc);
        else place(kids[i], padding.left + c, padding.top + m, {mc.y, mc.x});
    }
}

}  // namespace engine
