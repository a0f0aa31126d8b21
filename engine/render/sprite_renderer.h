#pragma once
// SpriteRenderer: draws a sprite (by asset name) as a quad centred on its
// object, in world space, ordered by sorting_order.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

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

    DrawOrder draw_order() const override { return {DrawSpace::World, sorting_order}; }
    void draw(DrawContext& ctx) const override;

private:
    Vec2 size_for(Name sprite_name) const;
    std::array<Vec3, 4> corners_for(Name sprite_name) const;

    NameCache sprite_name_;
    mutable Name size_of_;  // the sprite own_size_ was worked out for
    mutable uint64_t size_version_ = 0;
    mutable Vec2 own_size_;  // in world units
};

}  // namespace engine
