/*
 * Keeps one sprite-cycling routine going while enabled: awake finds the image, on_enable starts
 * Swap and keeps its handle, and on_disable stops the routine through that handle.
 */
#include "game/framework/small_effects/Sprite_Swapper.h"

void Sprite_Swapper::reflect(engine::Reflect<Sprite_Swapper>& r) {
    r.field("spritesForSwap", &Sprite_Swapper::spritesForSwap).field("perSwapTime", &Sprite_Swapper::perSwapTime);
}
COOKERY_COMPONENT(Sprite_Swapper);

void Sprite_Swapper::awake() {
    image = get_component<engine::Image>();
    if (!image) engine::Log::warning("Sprite_Swapper on " + object()->name() + ": no image; the sprites do not show.");
}

void Sprite_Swapper::on_enable() {
    // A loop still running is kept, so two never swap the same image at once.
    if (current_.running()) return;
    current_ = start_routine(Swap());
}

void Sprite_Swapper::on_disable() {
    if (current_) stop_routine(current_);
    current_ = {};
}

engine::Routine Sprite_Swapper::Swap() {
    if (spritesForSwap.empty()) co_return;
    // With three sprites i runs 0, 1, 2, 0; the empty check above also keeps the modulo from
    // dividing by zero.
    for (std::size_t i = 0;; i = (i + 1) % spritesForSwap.size()) {
        if (engine::Image* img = image.get()) img->set_sprite(spritesForSwap[i]);
        // A wait of 0 (or less) lasts one frame, so the loop never holds the game.
        co_await engine::wait_seconds(perSwapTime);
    }
}
