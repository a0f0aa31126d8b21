#pragma once
// Image: a sprite (or a plain colour) filling its rect, with a fill amount.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text;

class Image : public Graphic {
public:
    std::string sprite;  // asset name; empty draws a plain colour
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;
    int fill_origin = 0;
    bool preserve_aspect = false;

    static void reflect(Reflect<Image>& r);

    void set_sprite(std::string name) { sprite = std::move(name); }
    void set_fill_amount(float a) { fill_amount = std::clamp(a, 0.0f, 1.0f); }
    // Sizes the rect to the sprite's native pixel size (100 x 100 when unknown).
    void set_native_size();

    void draw(DrawContext& ctx) const final;
    DrawOrder draw_in_space(DrawContext& world, DrawContext& screen) const final;
    // Whether the image or one of its children shows a text of its own.
    bool has_own_text() const;

private:
    void draw_in(DrawContext& ctx, const EventSystem::DrawState* s) const;
    // Through a camera, or shrunk to the sprite's proportions: the corners
    // worked out from the world corners xy.
    [[gnu::noinline]] void draw_placed(DrawContext& ctx, const EventSystem::DrawState* s,
                                       const std::array<Vec2, 4>& xy) const;
    void add_quad(DrawContext& ctx, const EventSystem::DrawState* s, const std::array<Vec2, 4>& corners) const;
    // With preserve_aspect: the corners of the rect shrunk about its centre
    // to the sprite's proportions; false (and out untouched) where the
    // sprite or the rect has no size.
    bool fitted_corners(const DrawContext& ctx, std::array<Vec2, 4>& out) const;
    void find_own_texts() const;

    NameCache sprite_name_;
    // The texts has_own_text looks at (the first of this object and of each
    // child), found again only when the components or children there changed
    // (Object::kin_version).
    mutable std::vector<std::pair<const Object*, const Text*>> own_texts_;
    mutable uint32_t own_texts_kin_ = 0;
    mutable bool own_texts_found_ = false;
};

}  // namespace engine
