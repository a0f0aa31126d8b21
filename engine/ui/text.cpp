#include "engine/ui/text.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(Text);

void Text::reflect(Reflect<Text>& r) {
    r.inherit<Graphic>()
        .field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment)
        .method("set_text", &Text::set_text);
}

void Text::draw(DrawContext& ctx) const {
    DrawCommand* c = begin_command(ctx);
    if (!c) return;
    DrawCommand& cmd = *c;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = text_name_.get(text);
    // The size follows the canvas's scale, like the rest of the UI.
    // The draw has the kept matrix made (inside the renderer's scope), so a
    // scale change from here on counts as a move.
    const Object* o = object();
    if (TransformCacheScope::active() == 0 || !scale_kept_ || scale_moves_ != o->kept_matrix_moves()) {
        scale_y_ = o->lossy_scale().y;
        scale_kept_ = TransformCacheScope::active() != 0;
        scale_moves_ = o->kept_matrix_moves();
    }
    cmd.font_size = font_size * std::abs(scale_y_);
    cmd.align = static_cast<int>(alignment);
}

}  // namespace engine
