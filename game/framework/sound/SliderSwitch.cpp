/*
 * Binds a slider to one on/off flag. Attach loads the stored flag, sets the knob and swappers to
 * match and adds a listener that runs Flip. A click that did not already flip the switch is turned
 * into a slider change, so it reaches Flip the same way.
 */
#include "game/framework/sound/SliderSwitch.h"

#include "engine/core/time.h"
#include "game/framework/state/StoredKeys.h"

void SliderSwitch::reflect(engine::Reflect<SliderSwitch>& r) {
    r.field("spriteSwapper", &SliderSwitch::spriteSwapper).field("colorSwapper", &SliderSwitch::colorSwapper);
}

void SliderSwitch::show(bool on) {
    if (auto* s = spriteSwapper.get()) s->Show(on);
    if (auto* c = colorSwapper.get()) c->Show(on);
}

void SliderSwitch::Attach(engine::Ref<engine::Slider>& own) {
    own.reset(get_component<engine::Slider>());
    slider_ = own;
    engine::Slider* slider = own.get();
    // Attach may run again on the same slider; with the old listener left in place, one change
    // would call Flip twice and cancel itself out.
    if (slider && listener_) slider->onValueChanged.remove_listener(listener_);
    listener_ = 0;
    int& flag = *setting_.flag;
    if (setting_.key->has()) flag = setting_.key->get();
    if (slider) slider->set_value_without_notify(static_cast<float>(flag));
    show(flag == 1);
    if (slider) {
        engine::Ref<SliderSwitch> self(this);
        listener_ = slider->onValueChanged.add_listener([self](float) {
            if (auto* me = self.get()) me->Flip();
        });
    }
}

// Ignores the slider's value: the flag alone decides the new state. The knob is then set without
// notifying, or the listener would call Flip again.
void SliderSwitch::Flip() {
    auto* player = NVK_SoundManager::Instance.get();
    int& flag = *setting_.flag;
    if (flag == 1) {
        flag = 0;
        if (player) (player->*setting_.mute)();
        show(false);
    } else {
        flag = 1;
        if (player) (player->*setting_.unmute)();
        show(true);
    }
    // The knob follows the flag, whichever way it was turned.
    if (auto* slider = slider_.get()) slider->set_value_without_notify(static_cast<float>(flag));
    flip_frame_ = engine::Time::frame_count();
    setting_.key->set(flag);
    StoredKeys::save();
}

void SliderSwitch::on_pointer_down(engine::PointerEventData&) { press_frame_ = engine::Time::frame_count(); }

void SliderSwitch::on_pointer_click(engine::PointerEventData&) {
    engine::Slider* slider = slider_.get();
    if (!slider || !slider->is_interactable()) return;
    // Press on frame 100 and a flip on that frame: 100 >= 100, so the click is dropped. With the
    // last flip on frame 40 the click goes on to move the slider. An empty flip_frame_ means no
    // flip yet.
    if (flip_frame_ && *flip_frame_ >= press_frame_) return;  // the press already turned it
    // With a range of 0 to 1, a knob at 1 goes to 0 and one at 0 goes to 1.
    slider->set_value(slider->value() >= 0.5f ? slider->min_value : slider->max_value);
}
