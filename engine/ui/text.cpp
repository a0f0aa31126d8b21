#include "engine/ui/text.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(Text);

void Text::reflect(Reflect<Text>& r) {
    r.inherit<Graphic>()
        .field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment)
        .method("set_text", &Text::set_text);
}

[[gnu::always_inline]] inline void Text::add_text(DrawContext& ctx, const EventSystem::DrawState* s,
                                                  const std::array<Vec2, 4>& corners) const {
    // The size follows the canvas's scale, like the rest of the UI.
    // The draw has the kept matrix made (inside the renderer's scope), so a
    // scale change from here on counts as a move.
    const Object* o = object();
    if (TransformCacheScope::active() == 0 || !scale_kept_ || scale_moves_ != o->kept_matrix_moves()) {
        scale_y_ = o->lossy_scale().y;
        scale_kept_ = TransformCacheScope::active() != 0;
        scale_moves_ = o->kept_matrix_moves();
    }
    ctx.emplace(DrawCommand::TextBox{}, text_name_.get(text), corners, color_in(s), o->interned_name(),
                font_size * std::abs(scale_y_), static_cast<int>(alignment));
}

// Both draws in one: the state is found once, and the command is made in
// one go at the end of the list.
[[gnu::always_inline]] inline void Text::draw_in(DrawContext& ctx, const EventSystem::DrawState* s) const {
    if (!draws_in(s)) return;
    const std::array<Vec2, 4>& xy = kept_world_xy();
    if (ctx.through_camera()) return add_text(ctx, s, through(ctx, xy));
    add_text(ctx, s, xy);
}

void Text::draw(DrawContext& ctx) const { draw_in(ctx, draw_state()); }

DrawOrder Text::draw_in_space(DrawContext&, DrawContext& screen) const {
    const EventSystem::DrawState* s = draw_state();
    draw_in(screen, s);
    return order_in(s);
}

}  // namespace engine
