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
    const uint64_t moved = object()->world().transform_version();
    if (scale_version_ != moved) {
        scale_y_ = object()->lossy_scale().y;
        scale_version_ = moved;
    }
    cmd.font_size = font_size * std::abs(scale_y_);
    cmd.align = static_cast<int>(alignment);
}

}  // namespace engine
