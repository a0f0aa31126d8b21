/*
 * Schedules the image's removal on awake, so the delay does not wait for a first enabling; with no
 * image it only logs a warning.
 */
#include "game/framework/small_effects/Destory_Image.h"

#include "engine/ui/image.h"

void Destory_Image::reflect(engine::Reflect<Destory_Image>& r) { r.field("time_destory", &Destory_Image::time_destory); }
COOKERY_COMPONENT(Destory_Image);

void Destory_Image::awake() {
    if (auto* img = get_component<engine::Image>()) world().destroy(img, time_destory);
    else engine::Log::warning("Destory_Image on " + object()->name() + ": no image to remove.");
}
