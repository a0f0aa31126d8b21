#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprites.h"

namespace engine {

COOKERY_COMPONENT(SpriteRenderer);

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
    r.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sorting_order", &SpriteRenderer::sorting_order)
        .field("flip_x", &SpriteRenderer::flip_x)
        .field("flip_y", &SpriteRenderer::flip_y)
        .field("size", &SpriteRenderer::size);
}

DrawOrder SpriteRenderer::draw_order() const { return {DrawSpace::World, sorting_order}; }

Vec2 SpriteRenderer::world_size() const { return size_for(sprite_name_.get(sprite)); }

Vec2 SpriteRenderer::size_for(Name name) const {
    if (size.x != 0 || size.y != 0) return size;
    // The table is asked again only when the sprite or the table changed.
    if (!(name == size_of_) || size_version_ != sprite_sizes_version()) {
        size_of_ = name;
        size_version_ = sprite_sizes_version();
        Vec2 px = sprite.empty() ? Vec2{} : sprite_size(sprite);
        own_size_ = px.x > 0 && px.y > 0 ? px / kPixelsPerUnit : Vec2{1, 1};
    }
    return own_size_;
}

std::array<Vec3, 4> SpriteRenderer::world_corners() const { return corners_for(sprite_name_.get(sprite)); }

std::array<Vec3, 4> SpriteRenderer::corners_for(Name name) const {
    Vec2 h = size_for(name) * 0.5f;
    Mat4 m = object()->local_to_world();
    return {m.point({-h.x, -h.y, 0}), m.point({-h.x, h.y, 0}), m.point({h.x, h.y, 0}), m.point({h.x, -h.y, 0})};
}

void SpriteRenderer::draw(DrawContext& ctx) const {
    // The common case first: inside a drawing pass, the sprite, its size
    // and the sizes table as the last draw found them, a kept world matrix
    // that only scales and moves, and room in the list. Anything else goes
    // the long way.
    if (TransformCacheScope::active() == 0) return draw_long_way(ctx);
    const Object* o = object();
    const Mat4* k = o->kept_unturned_matrix();
    if (!k) return draw_long_way(ctx);
    const Mat4& m = *k;
    // The zeros off the diagonal must be +0 (a root's are 0 times its
    // scale, -0 where that is negative).
    uint64_t x12;
    uint32_t y0, y2;
    std::memcpy(&x12, &m.m[0][1], sizeof x12);
    std::memcpy(&y0, &m.m[1][0], sizeof y0);
    std::memcpy(&y2, &m.m[1][2], sizeof y2);
    if ((x12 | y0 | y2) != 0) return draw_long_way(ctx);
    if (half_version_ != sprite_sizes_version() || half_size_ != bits_of(size)) return draw_long_way(ctx);
    const Name* name = sprite_name_.kept(sprite);
    if (!name || !(*name == half_name_)) return draw_long_way(ctx);
    std::vector<DrawCommand>& list = ctx.list->commands;
    if (list.size() == list.capacity()) return draw_long_way(ctx);
    // The corner (x, y, 0) with x = -h.x or h.x, y = -h.y or h.y, both
    // finite, goes through Mat4::point as ((m00 x + m01 y) + m02 0) + m03
    // with m01 = m02 = +0 and m00, m03 finite. +0 times a finite y is +0 or
    // -0, and +0 times +0 is +0, so with P = m00 x:
    //   P not zero (an overflow to an infinity included): the zeros leave P
    //     as it is;
    //   P = +0 or -0: P + (+0 or -0) is -0 only for -0 + -0, and that plus
    //     +0 is +0; so the first three terms give +0.
    // Either way that is P + 0.0f, exactly; and m00 (-h.x) = -(m00 h.x).
    // The y row, ((m10 x + m11 y) + m12 0) + m13, is the same with
    // m10 = m12 = +0 (the first zero now comes before the product, and +0
    // or -0 plus P is P for P not zero, +0 or -0 as above for P a zero).
    const float a = m.m[0][0] * half_.x, b = m.m[1][1] * half_.y;
    const float left = (-a + 0.0f) + m.m[0][3], right = (a + 0.0f) + m.m[0][3];
    const float bottom = (-b + 0.0f) + m.m[1][3], top = (b + 0.0f) + m.m[1][3];
    // Each coordinate goes to the screen on its own (DrawContext::to_screen).
    const Vec2 lo = ctx.to_screen({left, bottom, 0}), hi = ctx.to_screen({right, top, 0});
    list.emplace_back(*name, std::array<Vec2, 4>{lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}, color, o->interned_name(),
                      flip_x, flip_y);
}

void SpriteRenderer::draw_long_way(DrawContext& ctx) const {
    const Name name = sprite_name_.get(sprite);
    // The corners of corners_for, each taken to the screen as it is made.
    Vec2 h = size_for(name) * 0.5f;
    // Kept for the next draw (draw_kept) while it is a size within the numbers.
    half_name_ = name;
    half_size_ = bits_of(size);
    half_version_ = std::isfinite(h.x) && std::isfinite(h.y) ? sprite_sizes_version() : 0;
    half_ = h;
    Mat4 scratch;
    const Mat4& m = object()->local_to_world(scratch);
    const std::array<Vec2, 4> at{ctx.to_screen(m.point({-h.x, -h.y, 0})), ctx.to_screen(m.point({-h.x, h.y, 0})),
                                 ctx.to_screen(m.point({h.x, h.y, 0})), ctx.to_screen(m.point({h.x, -h.y, 0}))};
    ctx.emplace(name, at, color, object()->interned_name(), flip_x, flip_y);
}

}  // namespace engine
