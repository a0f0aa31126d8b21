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
    // The common case first (draw_kept); anything else goes the long way.
    if (TransformCacheScope::active() == 0 || !draw_kept(ctx, sprite_sizes_version())) draw_long_way(ctx);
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
