#pragma once
// TextMesh: a line of text drawn in world space, like a sprite: centred on
// its object in a box of `size` world units, `character_size` world units
// tall, ordered with the sprites by sorting_order.
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class TextMesh : public Component, public Drawable {
public:
    std::string text;
    float character_size = 0.5f;
    Vec2 size{2, 1};
    Color color;
    int sorting_order = 0;

    static void reflect(Reflect<TextMesh>& r);

    void set_text(std::string t) { text = std::move(t); }

    DrawOrder draw_order() const override { return {DrawSpace::World, sorting_order}; }
    void draw(DrawContext& ctx) const override;

private:
    NameCache text_name_;
};

}  // namespace engine
