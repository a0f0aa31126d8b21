/*
 * Slides content behind a viewport, either by dragging or by setting a normalized position. Both
 * ways end in move_content, which limits the move, applies it and reports the new position to
 * listeners. bounds gives it both rects in the viewport's local space, so they can be compared
 * whatever their own scales. Drag motion counts only between on_begin_drag and on_end_drag.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

COOKERY_COMPONENT(ScrollRect);

void ScrollRect::reflect(Reflect<ScrollRect>& r) {
    r.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .method("set_horizontal_normalized_position", &ScrollRect::set_horizontal_normalized_position)
        .method("set_vertical_normalized_position", &ScrollRect::set_vertical_normalized_position);
}

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return object()->rect_transform();
}

// Both rects are written only when the result is true. Rotated content is measured by the box
// around its corners.
bool ScrollRect::bounds(Rect& vr, Rect& cr) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    vr = v->rect();
    Mat4 to_view = v->object()->world_to_local();
    auto w = c->world_corners();
    // Starts inside out, so the first corner sets all four limits.
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& p : w) {
        Vec3 q = to_view.point(p);
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    cr = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    return true;
}

Vec2 ScrollRect::normalized_position() const {
    Rect vr, cr;
    if (!bounds(vr, cr)) return {};
    auto axis = [](float vmin, float vsize, float cmin, float csize) {
        // Content that fits has nothing to scroll and reads as 0, which also avoids dividing by
        // zero. Otherwise, a view from 0 to 100 over content 300 long starting at -50 gives 50 /
        // 200 = 0.25.
        if (csize <= vsize) return 0.0f;
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(vr.x, vr.width, cr.x, cr.width), axis(vr.y, vr.height, cr.y, cr.height)};
}

void ScrollRect::move_content(Vec2 d) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    Rect vr, cr;
    if (!bounds(vr, cr)) return;
    // Keep the viewport covered: content min in [vmin - (csize - vsize), vmin].
    auto clamp_axis = [](float delta, float vmin, float vsize, float cmin, float csize) {
        if (csize <= vsize) return 0.0f;
        float lo = vmin - (csize - vsize), hi = vmin;
        // The early return keeps lo below hi, as clamp requires. With that same content lo is -200
        // and hi is 0, so a move of 80 is cut to 50.
        return std::clamp(cmin + delta, lo, hi) - cmin;
    };
    Vec2 dd{horizontal ? clamp_axis(d.x, vr.x, vr.width, cr.x, cr.width) : 0.0f,
            vertical ? clamp_axis(d.y, vr.y, vr.height, cr.y, cr.height) : 0.0f};
    // At a limit or on a locked axis nothing moves, and listeners are not called.
    if (dd.x == 0 && dd.y == 0) return;
    // From view space to the content's parent space.
    Vec3 world_d = v->object()->local_to_world().vector({dd.x, dd.y, 0});
    Object* parent = c->object()->parent();
    // Carried over as a direction, so rotation and scale apply but position does not. Content
    // without a parent is already placed in world space.
    Vec3 local_d = parent ? parent->world_to_local().vector(world_d) : world_d;
    c->set_anchored_position(c->anchored_position() + local_d.xy());
    on_value_changed.invoke(normalized_position());
}

void ScrollRect::set_normalized_position(Vec2 n) {
    Rect vr, cr;
    if (!bounds(vr, cr)) return;
    n = {std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
    Vec2 now = normalized_position();
    // Negative because a higher position shows more of the far end, which moves the content back:
    // with 200 to scroll, going from 0.25 to 0.75 moves it by -100.
    float dx = -(n.x - now.x) * std::max(0.0f, cr.width - vr.width);
    float dy = -(n.y - now.y) * std::max(0.0f, cr.height - vr.height);
    bool h = horizontal, v = vertical;
    // Listeners called from move_content see both flags on; the saved values return afterwards.
    horizontal = vertical = true;  // setting from code moves either axis
    move_content({dx, dy});
    horizontal = h;
    vertical = v;
}

// Reads the other axis back so that it stays where it is.
void ScrollRect::set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }
void ScrollRect::set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }

void ScrollRect::on_begin_drag(PointerEventData&) { dragging_ = true; }

void ScrollRect::on_drag(PointerEventData& e) {
    if (!dragging_) return;
    RectTransform* v = view();
    if (!v) return;
    // Screen motion into view space.
    Vec3 d = v->object()->world_to_local().vector({e.delta.x, e.delta.y, 0});
    // A viewport scaled by 2 turns 10 pixels of motion into 5 units, so the content keeps up with
    // the pointer.
    move_content(d.xy());
}

void ScrollRect::on_end_drag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
