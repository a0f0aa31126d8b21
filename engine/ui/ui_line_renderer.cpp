/*
 * Turns a list of points into one line command in the draw list. Each point goes from the rect's
 * local space through the object's world matrix to the screen.
 */
#include "engine/ui/ui_line_renderer.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(UILineRenderer);

void UILineRenderer::reflect(Reflect<UILineRenderer>& r) {
    r.inherit<Graphic>()
        .field("points", &UILineRenderer::points)
        .field("width", &UILineRenderer::width)
        .field("relative_size", &UILineRenderer::relative_size);
}

void UILineRenderer::draw(DrawContext& ctx) const {
    if (points.size() < 2) return;
    DrawCommand* c = begin_command(ctx, draw_state());
    if (!c) return;
    DrawCommand& cmd = *c;
    cmd.kind = DrawCommand::Kind::Line;
    Mat4 m = object()->local_to_world();
    Rect r = rect_transform()->rect();
    ctx.list->begin_points(cmd);
    for (Vec2 p : points) {
        // With relative_size, a rect at x = -50 and 100 wide puts p.x = 0.75 at 25.
        Vec2 local = relative_size ? Vec2{r.x + p.x * r.width, r.y + p.y * r.height} : p;
        ctx.list->add_point(cmd, ctx.to_screen(m.point({local.x, local.y, 0})));
    }
    // Only the x scale counts, and abs keeps a mirrored object's width positive.
    cmd.width = width * std::abs(object()->lossy_scale().x);
}

}  // namespace engine
