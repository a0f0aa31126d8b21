#pragma once
// SpriteRenderer: draws a sprite (by asset name) as a quad centred on its
// object, in world space, ordered by sorting_order.
#include <array>
#include <cstdint>
#include <cstring>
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

    DrawOrder draw_order() const override;
    void draw(DrawContext& ctx) const override;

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

}  // namespace engine
