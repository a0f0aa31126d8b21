#pragma once
// SpriteRenderer: draws a sprite (by asset name) as a quad centred on its
// object, in world space, ordered by sorting_order.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprites.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    std::string sprite;
    Color color;
    int sorting_order = 0;
    bool flip_x = false;
    bool flip_y = false;
    // World units; {0, 0} takes the sprite's own size (sprite_size / 100),
    // or 1 x 1 when that is unknown.
    Vec2 size;

    static void reflect(Reflect<SpriteRenderer>& r);

    Vec2 world_size() const;  // the resolved local size
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> world_corners() const;

    DrawOrder draw_order() const override;
    void draw(DrawContext& ctx) const override;
    // draw()'s common case, for a walk that draws many inside one
    // TransformCacheScope: the sprite, its size and the sizes table (at
    // `sizes`, the sprite_sizes_version() the caller read since the last
    // draw that could change it) as the last draw found them, a kept world
    // matrix that only scales and moves, and room in the list. Draws as
    // draw() would and gives true; gives false, having done nothing, in any
    // other case (draw() then goes the long way).
    [[gnu::always_inline]] inline bool draw_kept(DrawContext& ctx, uint64_t sizes) const;

private:
    Vec2 size_for(Name sprite_name) const;
    std::array<Vec3, 4> corners_for(Name sprite_name) const;
    // Draws as draw, with nothing kept from the last draw.
    void draw_long_way(DrawContext& ctx) const;
    static uint64_t bits_of(Vec2 v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }

    NameCache sprite_name_;
    mutable Name size_of_;  // the sprite own_size_ was worked out for
    mutable uint64_t size_version_ = 0;
    mutable Vec2 own_size_;  // in world units
    // Half the resolved size, as the last draw worked it out: for the sprite
    // half_name_, with size as half_size_ says (as bits) and the sizes table
    // at half_version_ (0: nothing kept, or a half size beyond the numbers).
    mutable Name half_name_;
    mutable uint64_t half_version_ = 0;
    mutable uint64_t half_size_ = 0;
    mutable Vec2 half_;
};

inline bool SpriteRenderer::draw_kept(DrawContext& ctx, uint64_t sizes) const {
    const Object* o = object();
    const Mat4* k = o->kept_unturned_matrix();
    if (!k) return false;
    const Mat4& m = *k;
    // The zeros off the diagonal must be +0 (a root's are 0 times its
    // scale, -0 where that is negative).
    uint64_t x12;
    uint32_t y0, y2;
    std::memcpy(&x12, &m.m[0][1], sizeof x12);
    std::memcpy(&y0, &m.m[1][0], sizeof y0);
    std::memcpy(&y2, &m.m[1][2], sizeof y2);
    if ((x12 | y0 | y2) != 0) return false;
    if (half_version_ != sizes || half_size_ != bits_of(size)) return false;
    const Name* name = sprite_name_.kept(sprite);
    if (!name || !(*name == half_name_)) return false;
    std::vector<DrawCommand>& list = ctx.list->commands;
    if (list.size() == list.capacity()) return false;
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
    return true;
}

}  // namespace engine
