/*
 * Counts swipes of a slider from its value changes, one call to roll for each. Reaching 1 sets
 * isSwippedFull, and a return to 0 counts only while that flag is set, so the state between calls
 * lives in the fields. A counted swipe also changes the dough's picture, and the one that makes
 * the count equal `swipes` returns true.
 */
#include "game/lines/common/RollingStep.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"

using engine::Object;

bool RollingStep::roll(const Rolling& r, Object* dough, Phase animation_off) {
    auto* slider = stick_Slider ? stick_Slider->get_component<engine::Slider>() : nullptr;
    if (!slider) return false;
    float value = slider->value();
    if (value == 1) {
        isSwippedFull = true;
        play_sound(&NVK_SoundManager::Sound_8);
    }
    if (value != 0 || !isSwippedFull) return false;
    play_sound(&NVK_SoundManager::Sound_8);
    // With 4 swipes, counting first shows flour_Sprites 1 to 4 and counting afterwards 0 to 3. An
    // index outside the list keeps the old picture, but the swipe still counts.
    if (r.count_first && stick_Slide_Count < r.swipes) ++stick_Slide_Count;
    auto* image = dough ? dough->get_component<engine::Image>() : nullptr;
    if (image && stick_Slide_Count >= 0 && stick_Slide_Count < static_cast<int>(flour_Sprites.size())) {
        image->set_sprite(flour_Sprites[static_cast<std::size_t>(stick_Slide_Count)]);
        if (r.native_size) image->set_native_size();
    }
    if (r.hint) {
        set_flag(dough, kPressed);
        after(0.2f, animation_off);
    }
    if (!r.count_first) ++stick_Slide_Count;
    // The next swipe has to reach 1 again before a 0 counts.
    isSwippedFull = false;
    return stick_Slide_Count == r.swipes;
}

void RollingStep::put_slider_away() {
    if (!stick_Slider) return;
    show(stick_Slider.get(), false);
    if (auto* slider = stick_Slider->get_component<engine::Slider>()) slider->onValueChanged.remove_all_listeners();
}
