#pragma once
// Text: a line (or lines) of text drawn inside its rect.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float font_size = 24;
    TextAlignment alignment = TextAlignment::Center;

    static void reflect(Reflect<Text>& r);

    void set_text(std::string t) { text = std::move(t); }
    void draw(DrawContext& ctx) const final;
    DrawOrder draw_in_space(DrawContext& world, DrawContext& screen) const final;

private:
    void draw_in(DrawContext& ctx, const EventSystem::DrawState* s) const;
    void add_text(DrawContext& ctx, const EventSystem::DrawState* s, const std::array<Vec2, 4>& corners) const;
    NameCache text_name_;
    // The object's world scale (y) as the last draw found it, kept while
    // its kept matrix stands (Object::kept_matrix_moves).
    mutable float scale_y_ = 1;
    mutable bool scale_kept_ = false;
    mutable uint32_t scale_moves_ = 0;
};

}  // namespace engine
