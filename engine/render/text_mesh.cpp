/*
 * Turns a non-empty text into a single Text command, its box and letter height taken through the
 * object's world matrix and then to the screen.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/object.h"

namespace engine {

COOKERY_COMPONENT(TextMesh);

void TextMesh::reflect(Reflect<TextMesh>& r) {
    r.field("text", &TextMesh::text)
        .field("character_size", &TextMesh::character_size)
        .field("size", &TextMesh::size)
        .field("color", &TextMesh::color)
        .field("sorting_order", &TextMesh::sorting_order)
        .method("set_text", &TextMesh::set_text);
}

void TextMesh::draw(DrawContext& ctx) const {
    if (text.empty()) return;
    Mat4 m = object()->local_to_world();
    Vec2 h = size * 0.5f;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text_name_.get(text);
    const Vec3 corners[4] = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    for (int i = 0; i < 4; ++i) c.corners[i] = ctx.to_screen(m.point(corners[i]));
    // The font size is measured on screen between the object's origin and a point character_size
    // up its local y axis, so scale counts: 0.5 on an unparented object scaled by 2 spans 1 world
    // unit.
    Vec2 base = ctx.to_screen(m.point({0, 0, 0}));
    Vec2 top = ctx.to_screen(m.point({0, character_size, 0}));
    c.font_size = (top - base).length();
    c.color = color;
    c.label = object()->interned_name();
    c.show_label = false;
    ctx.add(std::move(c));
}

}  // namespace engine
