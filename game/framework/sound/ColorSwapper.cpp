/*
 * Show writes one of the two colours straight to the graphic, with no fade.
 */
#include "game/framework/sound/ColorSwapper.h"

COOKERY_COMPONENT(ColorSwapper);

void ColorSwapper::reflect(engine::Reflect<ColorSwapper>& r) {
    r.field("target", &ColorSwapper::target)
        .field("on_color", &ColorSwapper::on_color)
        .field("off_color", &ColorSwapper::off_color)
        .method("Show", &ColorSwapper::Show);
}

void ColorSwapper::Show(bool on) {
    // Looked up at every call, so a target set later is used from then on; with no graphic at all,
    // Show does nothing.
    engine::Graphic* g = target ? target.get() : get_component<engine::Graphic>();
    if (g) g->color = on ? on_color : off_color;
}
