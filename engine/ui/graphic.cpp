/*
 * Works out a UI element's corners, colour, draw order and point test. During a list build the
 * event system's draw state tells whether and in what order it draws; outside one the parents are
 * walked instead. begin_command joins these: it checks that the element draws, takes the kept
 * corners, puts them through a camera if there is one, and fills in a command.
 */
#include "engine/ui/graphic.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

void Graphic::reflect(Reflect<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
}

RectTransform* Graphic::rect_transform() const { return object() ? object()->rect_transform() : nullptr; }

Canvas* Graphic::canvas() const { return enclosing_canvas(object()); }

const EventSystem::DrawState* Graphic::find_draw_state(uint64_t pass) const {
    // An object that is not active gets a null state, which is kept too and sends callers down the
    // paths used outside a build. The pointer leads into the event system's own storage, so it
    // holds only while the structure stands.
    state_ = events_->draw_state_in(pass, object());
    state_structure_ = object()->world().structure_version();
    return state_;
}

Color Graphic::draw_color() const { return color_in(draw_state()); }

std::array<Vec3, 4> Graphic::world_corners() const {
    RectTransform* rt = rect_transform();
    if (!rt) {
        Vec3 p = object()->position();
        return {p, p, p, p};
    }
    return rt->world_corners();
}

std::array<Vec2, 4> Graphic::screen_corners(const DrawContext& ctx) const {
    auto w = world_corners();
    return {ctx.to_screen(w[0]), ctx.to_screen(w[1]), ctx.to_screen(w[2]), ctx.to_screen(w[3])};
}

bool quad_contains(const std::array<Vec2, 4>& q, Vec2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        // For the square (0,0), (0,10), (10,10), (10,0) the point (5,5) gives -50 on every edge,
        // so it is inside; (15,5) gives -150 on the first edge but 50 on the third, so it is
        // outside.
        float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (c == 0) continue;  // on this edge's line: counts as inside
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // A quad with no area has no inside.
    float area = 0;
    // The sum is twice the signed area. Without this test a quad shrunk to a single point would
    // contain every point, since all its cross products are 0.
    for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return area != 0;
}

bool Graphic::contains_screen_point(Vec2 p) const {
    if (!rect_transform()) return false;
    return contains_screen_point(p, object()->local_to_world());
}

bool Graphic::contains_screen_point(Vec2 p, const Mat4& m) const {
    RectTransform* rt = rect_transform();
    if (!rt) return false;
    Rect r = rt->rect();
    // Overlay canvases: world units are screen pixels.
    std::array<Vec2, 4> q{m.point({r.x, r.y, 0}).xy(), m.point({r.x, r.y + r.height, 0}).xy(),
                          m.point({r.x + r.width, r.y + r.height, 0}).xy(), m.point({r.x + r.width, r.y, 0}).xy()};
    return quad_contains(q, p);
}

DrawOrder Graphic::draw_order() const { return order_in(draw_state()); }

DrawOrder Graphic::order_outside_build() const {
    Canvas* c = canvas();
    return {DrawSpace::Screen, c ? c->effective_sort_order() : 0};
}

void Graphic::make_world_xy() const {
    // screen_corners' world corners, with the rect and the matrix read once.
    const Object* o = object();
    // The rect must exist here; begin_command makes sure of it through draws_in before it asks for
    // the corners.
    const Rect r = o->rect_transform()->rect();
    Mat4 scratch;
    const Mat4& m = o->local_to_world(scratch);
    world_xy_ = {m.point({r.x, r.y, 0}).xy(), m.point({r.x, r.y + r.height, 0}).xy(),
                 m.point({r.x + r.width, r.y + r.height, 0}).xy(), m.point({r.x + r.width, r.y, 0}).xy()};
    // Outside a transform cache scope the corners are not marked as kept, so the next request
    // makes them again.
    world_xy_kept_ = TransformCacheScope::active() != 0;
    world_xy_moves_ = o->kept_matrix_moves();
}

DrawCommand* Graphic::begin_command(DrawContext& ctx, const EventSystem::DrawState* s) const {
    if (!draws_in(s)) return nullptr;
    const std::array<Vec2, 4>& xy = kept_world_xy();
    DrawCommand& cmd = ctx.emplace();
    cmd.corners = ctx.through_camera() ? through(ctx, xy) : xy;
    cmd.color = color_in(s);
    cmd.label = object()->interned_name();
    return &cmd;
}

bool Graphic::should_draw() const {
    if (!object() || !rect_transform()) return false;
    // Only an active object has a draw state, so the component's own switch is enough here.
    if (const EventSystem::DrawState* s = draw_state()) return enabled() && !is_destroyed() && s->in_canvas && s->canvases_on;
    if (!is_active_and_enabled()) return false;
    // Only inside a canvas, and every canvas above must be on.
    bool in_canvas = false;
    for (const Object* o = object(); o; o = o->parent())
        for (auto* c : o->get_components<Canvas>()) {
            if (!c->enabled()) return false;
            in_canvas = true;
        }
    return in_canvas;
}

float Graphic::groups_alpha(const Object* o) { return CanvasGroup::alpha_of(o); }

}  // namespace engine
