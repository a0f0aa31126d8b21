/*
 * Puts the on or the off sprite on an image each time Show is called.
 */
#include "game/framework/sound/SpriteSwapper.h"

COOKERY_COMPONENT(SpriteSwapper);

void SpriteSwapper::reflect(engine::Reflect<SpriteSwapper>& r) {
    r.field("target", &SpriteSwapper::target)
        .field("on_sprite", &SpriteSwapper::on_sprite)
        .field("off_sprite", &SpriteSwapper::off_sprite)
        .method("Show", &SpriteSwapper::Show);
}

void SpriteSwapper::Show(bool on) {
    // With no image in either place, Show does nothing.
    engine::Image* img = target ? target.get() : get_component<engine::Image>();
    if (img) img->sprite = on ? on_sprite : off_sprite;
}
