/*
 * Hides the image once through a zero-length fade; ready_ makes later enablings leave its opacity
 * alone, even if no image was found.
 */
#include "game/framework/small_effects/Fade_Out_Image.h"

#include "engine/ui/ui_tweens.h"

COOKERY_COMPONENT(Fade_Out_Image);

void Fade_Out_Image::on_enable() {
    if (ready_) return;
    ready_ = true;
    if (auto* img = get_component<engine::Image>()) engine::tween::fade(img, 0, 0);
    else engine::Log::warning("Fade_Out_Image on " + object()->name() + ": no image to hide.");
}
