/*
 * Reads the stored flavour at the first enabling and uses it as an index into sprites; a flavour
 * stored later does not change this image.
 */
#include "game/framework/small_effects/Sprite_Setter.h"

#include "engine/ui/image.h"
#include "game/framework/state/StoredKeys.h"

void Sprite_Setter::reflect(engine::Reflect<Sprite_Setter>& r) { r.field("sprites", &Sprite_Setter::sprites); }
COOKERY_COMPONENT(Sprite_Setter);

void Sprite_Setter::on_enable() {
    if (ready_) return;
    ready_ = true;
    auto* img = get_component<engine::Image>();
    if (!img) {
        engine::Log::warning("Sprite_Setter on " + object()->name() + ": no image to set.");
        return;
    }
    int i = StoredKeys::Mixer_Flavour.get();
    // With three sprites, 0 to 2 pick one, while 3 or -1 changes nothing.
    if (i >= 0 && static_cast<std::size_t>(i) < sprites.size()) img->set_sprite(sprites[static_cast<std::size_t>(i)]);
}
