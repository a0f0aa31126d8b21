#pragma once
// A settings switch driven by the slider on its object: one of the sound
// player's flags, stored under its own key, shown by the sprite and colour
// swappers. Every change of the slider flips the switch, and so does a tap
// anywhere on it, as on a phone's toggle; the slider's knob stands at the
// end of the switch's state. SoundManager and MusicManager say which flag,
// key and mute calls they switch.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/pointer_events.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/framework/sound/ColorSwapper.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/framework/sound/SpriteSwapper.h"
#include "game/framework/state/StoredKeys.h"

class SliderSwitch : public engine::Component, public engine::PointerDownHandler, public engine::PointerClickHandler {
public:
    engine::Ref<SpriteSwapper> spriteSwapper;
    engine::Ref<ColorSwapper> colorSwapper;

    static void reflect(engine::Reflect<SliderSwitch>& r);

    // A tap the slider did not turn itself (on the knob, or on the half the
    // knob stands on) moves the slider to its other end.
    void on_pointer_down(engine::PointerEventData&) override;
    void on_pointer_click(engine::PointerEventData&) override;

protected:
    struct Setting {
        const StoredKey<int>* key;  // the stored flag
        int* flag;        // NVK_SoundManager's flag, 1 on
        void (NVK_SoundManager::*mute)();
        void (NVK_SoundManager::*unmute)();
    };
    explicit SliderSwitch(const Setting& setting) : setting_(setting) {}

    // Takes this object's slider into `slider`, loads the stored flag, shows
    // it on the slider and the swappers and listens to the slider anew.
    void Attach(engine::Ref<engine::Slider>& slider);
    // Turns the flag over, mutes or unmutes the player, shows and stores it.
    void Flip();

private:
    void show(bool on);
    Setting setting_;
    engine::Ref<engine::Slider> slider_;
    engine::ListenerId listener_ = 0;
    uint64_t press_frame_ = 0;
    std::optional<uint64_t> flip_frame_;  // the frame of the last flip
};
