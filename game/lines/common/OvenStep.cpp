/*
 * Leads an oven through its door presses, with isDoorOpened and doorCount deciding what a press
 * means. Each press locks the button through set_door, so a later phase has to call free_door
 * before the door can be pressed again. Tween completions and delayed calls carry control from one
 * phase to the next.
 */
#include "game/lines/common/OvenStep.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"

using engine::Object;
namespace tween = engine::tween;

// With n = 4, tools 0, 1 and 2 land after 1, 3 and 5 s, and tool 3 after 4 s, so the last tool is
// not the last to land.
StepController::FlyIn OvenStep::oven_fly_in(int i, int n) {
    return FlyIn{.duration = i == n - 1 ? 1.0f : static_cast<float>(i + 1), .delay = static_cast<float>(i)};
}

void OvenStep::bind_door(Phase door_on_off) {
    Object* button = door_button();
    auto* b = button ? button->get_component<engine::Button>() : nullptr;
    if (!b) {
        engine::Log::error(type_name() + ": the work target's child 2 is no door button");
        return;
    }
    show(button->child(0), true);
    engine::Ref<StepController> self(this);
    b->onClick.add_listener([self, door_on_off] {
        if (StepController* c = self.get()) door_on_off.run(*c);
    });
}

OvenStep::DoorPress OvenStep::press_door(const DoorCycle& c) {
    play_sound(&NVK_SoundManager::Sound_7);
    // The open state is tested first, so closing works alike in every round; doorCount only
    // separates the first opening from later ones.
    if (isDoorOpened) {
        play_sound(&NVK_SoundManager::Sound_6);
        set_door(false);
        then(tween::rotate(dial(), {0, 0, 180}, 8), c.baked);
        return DoorPress::Closed;
    }
    set_door(true);
    if (doorCount == 0) {
        doorCount = 1;
        c.first_opening.run(*this);
        return DoorPress::FirstOpening;
    }
    after(c.last_delay, c.last_opening);
    return DoorPress::LastOpening;
}

OvenStep::DoorPress OvenStep::press_door_baking(const DoorCycle& c, int dish) {
    DoorPress press = press_door(c);
    if (press == DoorPress::Closed)
        if (Object* d = tool(dish)) bake(d->child(0), d->child(1));
    return press;
}

void OvenStep::set_door(bool open) {
    isDoorOpened = open;
    show(target_child(1), open);
    show(target_child(0), !open);
    if (Object* button = door_button()) {
        if (auto* b = button->get_component<engine::Button>()) b->set_interactable(false);
        show(button->child(0), false);
    }
}

void OvenStep::free_door() {
    if (Object* button = door_button()) {
        if (auto* b = button->get_component<engine::Button>()) b->set_interactable(true);
        show(button->child(0), true);
    }
}

void OvenStep::bake(Object* raw, Object* baked) {
    // The baked picture is full after 8 s, together with the dial's turn, while the raw one needs
    // 2 s more to vanish.
    fade_image(raw, 0, 10);
    fade_image(baked, 1, 8);
}

void OvenStep::into_oven(Object* dish, Object* place, Phase next) {
    if (!dish || !place) return;
    // A running animator could write the dish's transform each frame and override the tweens
    // below.
    if (auto* a = dish->get_component<engine::Animator>()) a->set_enabled(false);
    tween::move(dish, place->position(), 1);
    then(tween::scale(dish, place->local_scale(), 1), next);
}

void OvenStep::take_out(Object* dish, Object* slot, Phase next, float scale_seconds, float delay) {
    if (!dish || !slot) return;
    // The scaling starts at once and only the move waits: by default the dish has its size after 1
    // s, leaves at 2 s and `next` comes at 3 s. Without a dish or slot, `next` is not called.
    tween::scale(dish, 1.0f, scale_seconds);
    then(tween::move(dish, slot->position(), 1).delay(delay).ease(Ease::OutQuad), next);
}
