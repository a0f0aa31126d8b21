#include "engine/ui/image.h"

#include "engine/ui/text.h"

#include "engine/core/world.h"
#include "engine/render/sprites.h"

namespace engine {

COOKERY_COMPONENT(Image);

void Image::reflect(Reflect<Image>& r) {
    r.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fill_method", &Image::fill_method)
        .field("fill_amount", &Image::fill_amount)
        .field("fill_origin", &Image::fill_origin)
        .field("preserve_aspect", &Image::preserve_aspect)
        .method("set_native_size", &Image::set_native_size);
}

void Image::set_native_size() {
    // A sprite nobody told us the size of is 100 x 100.
    if (RectTransform* rt = rect_transform()) rt->set_size(has_sprite_size(sprite) ? sprite_size(sprite) : Vec2{100, 100});
}

void Image::find_own_texts() const {
    own_texts_.clear();
    auto note = [this](const Object* o) {
        if (const Text* t = o->get_component<Text>()) own_texts_.emplace_back(o, t);
    };
    note(object());
    object()->for_each_child(note);
    own_texts_kin_ = object()->kin_version();
    own_texts_found_ = true;
}

bool Image::has_own_text() const {
    if (!own_texts_found_ || own_texts_kin_ != object()->kin_version()) find_own_texts();
    // Switching a text or an object on or off changes the structure; only
    // the words change freely.
    for (const auto& [o, t] : own_texts_)
        if (t->enabled() && !t->is_destroyed() && o->active_self() && !t->text.empty()) return true;
    return false;
}

[[gnu::always_inline]] inline void Image::add_quad(DrawContext& ctx, const EventSystem::DrawState* s,
                                                   const std::array<Vec2, 4>& corners) const {
    // A picture whose own text says what it is (a labelled button) needs no
    // name written on its placeholder.
    const bool show_label = !has_own_text();
    ctx.emplace(DrawCommand::ImageQuad{}, sprite_name_.get(sprite), corners, color_in(s), object()->interned_name(),
                fill_method, clamp01(fill_amount), fill_origin, show_label);
}

// Both draws in one: the state is found once, and the command is made in
// one go at the end of the list.
[[gnu::always_inline]] inline void Image::draw_in(DrawContext& ctx, const EventSystem::DrawState* s) const {
    if (!draws_in(s)) return;
    const std::array<Vec2, 4>& xy = kept_world_xy();
    if (ctx.through_camera() || (preserve_aspect && !sprite.empty())) return draw_placed(ctx, s, xy);
    add_quad(ctx, s, xy);
}

void Image::draw_placed(DrawContext& ctx, const EventSystem::DrawState* s, const std::array<Vec2, 4>& xy) const {
    std::array<Vec2, 4> corners = ctx.through_camera() ? through(ctx, xy) : xy;
    if (preserve_aspect && !sprite.empty()) fitted_corners(ctx, corners);
    add_quad(ctx, s, corners);
}

void Image::draw(DrawContext& ctx) const { draw_in(ctx, draw_state()); }

DrawOrder Image::draw_in_space(DrawContext&, DrawContext& screen) const {
    const EventSystem::DrawState* s = draw_state();
    draw_in(screen, s);
    return order_in(s);
}

bool Image::fitted_corners(const DrawContext& ctx, std::array<Vec2, 4>& out) const {
    // Shrink the rect about its centre to the sprite's proportions.
    Rect r = rect_transform()->rect();
    Vec2 s = sprite_size(sprite);
    if (!(s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0)) return false;
    float want = s.x / s.y, have = r.width / r.height;
    Rect fit = r;
    if (have > want) {
        fit.width = r.height * want;
        fit.x = r.x + (r.width - fit.width) / 2;
    } else {
        fit.height = r.width / want;
        fit.y = r.y + (r.height - fit.height) / 2;
    }
    Mat4 m = object()->local_to_world();
    out = {ctx.to_screen(m.point({fit.x, fit.y, 0})), ctx.to_screen(m.point({fit.x, fit.y + fit.height, 0})),
           ctx.to_screen(m.point({fit.x + fit.width, fit.y + fit.height, 0})),
           ctx.to_screen(m.point({fit.x + fit.width, fit.y, 0}))};
    return true;
}

}  // namespace engine
