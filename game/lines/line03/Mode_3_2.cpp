/*
 * Runs the flavour step as a chain of phases, where a ride, tween, timer or button names the phase
 * that follows. Pours run beside that chain as coroutines, and the first to finish reveals Next,
 * which locks the flavour buttons and moves the pot on. The conveyor is switched on before a ride
 * and off in the phase the ride ends in. The flavour left in StoredKeys outlives the step.
 */
#include "game/lines/line03/Mode_3_2.h"

#include "engine/ui/button.h"
#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(Mode_3_2);

using engine::Object;
namespace tween = engine::tween;

namespace {
engine::Button* button_of(Object* o) { return o ? o->get_component<engine::Button>() : nullptr; }
}  // namespace

void Mode_3_2::start() {
    StoredKeys::Mixer_Flavour.set(-1);
    gather_tools();
    for (const auto& t : Tools)
        if (auto* b = button_of(t.get())) {
            // Locked until Ready_For_Work, so no drops fall while the pot is still riding in.
            b->set_interactable(false);
            on_press(t.get(), &Self::OnButtonClicked, false, false);  // every press pours
        }
    if (Object* m = machine_Image_Rect.get()) {
        machine_Body.reset(m->child(0));
        pot.reset(m->child(1));
        pot_Pos.reset(m->child(2));
        oven.reset(m->child(3));
        circles.reset(m->child(4));
    }
    oven_Btn.reset(oven ? oven->child(2) : nullptr);
    on_press(next_Btn.get(), &Self::Next_Task);
    set_conveyor(machine_Image_Rect.get(), circles.get());
    conveyor(true);
    ride(pot.get(), pot_Pos.get(), 1, 3, &Self::Ready_For_Work);
}

void Mode_3_2::Ready_For_Work() {
    conveyor(false);
    Set_Tools_Button_Interactable(true);
    show(tool(0) ? tool(0)->child(0) : nullptr, true);
}

void Mode_3_2::Set_Tools_Button_Interactable(bool on) {
    for (const auto& t : Tools)
        if (auto* b = button_of(t.get())) b->set_interactable(on);
}

// Every press starts a pour of its own; the one that ends last sets the
// pot's look and the stored flavour.
void Mode_3_2::OnButtonClicked() {
    Object* pressed = pressed_or_warn();
    if (!pressed) return;
    // The flavour comes from the button's place in the hierarchy, so Tools, mixerSprites and
    // drop_Prefab must keep that same order.
    button_Index = pressed->sibling_index();
    if (++toolsBtnCount == 1) show(tool(0) ? tool(0)->child(0) : nullptr, false);
    tap_effect(tool(button_Index));
    // The index goes in by value: a later press overwrites button_Index but leaves waiting pours
    // their own flavour.
    start_routine(Change_Mixer_Img(button_Index));
}

// Presses of flavour 1 at 0 s and flavour 2 at 1 s set the look to 1 at 2.5 s, then to 2 at 3.5 s.
engine::Routine Mode_3_2::Change_Mixer_Img(int flavour) {
    start_routine(Drop_Particles(flavour));
    co_await engine::wait_seconds(2.5f);
    task_burst_at(pot.get());
    set_sprite(pot ? pot->child(0) : nullptr, sprite_at(mixerSprites, flavour, "mixerSprites"));
    show(next_Btn.get(), true);
    StoredKeys::Mixer_Flavour.set(flavour);
}

// Three drops of the flavour, 0.2 s apart, fall into the pot.
engine::Routine Mode_3_2::Drop_Particles(int flavour) {
    // A missing drop ends this routine alone; Change_Mixer_Img still sets the look and stores the
    // flavour.
    if (flavour < 0 || flavour >= static_cast<int>(drop_Prefab.size()) || !drop_Prefab[flavour]) {
        engine::Log::error(type_name() + ": drop_Prefab has no drop for flavour " + std::to_string(flavour));
        co_return;
    }
    engine::Ref<Object> tpl = drop_Prefab[static_cast<std::size_t>(flavour)];
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await engine::wait_seconds(0.2f);
        // Looked up again after each wait, since the objects may have gone meanwhile.
        Object* into = pot ? pot->child(1) : nullptr;
        Object* from = drop_Spawn_Pos.get();
        if (!into || !from || !tpl) co_return;
        Object* drop = world().instantiate(tpl.get(), from->position(), engine::Quat::identity(), into);
        // Drops start at 0, 0.2 and 0.4 s and fall for 2 s, so the last lands at 2.4 s, just
        // before the look changes.
        tween::move_y(drop, into->position().y, 2).ease(Ease::OutBounce);
    }
}

void Mode_3_2::Next_Task() {
    tap_effect(next_Btn.get());
    pay_task_coins();
    // Stops new presses; a pour already waiting still finishes.
    Set_Tools_Button_Interactable(false);
    scale_axis(machine_Body ? machine_Body->child(1) : nullptr, 1, 0.2f, 1.5f);
    // The pot leaves after 1 s, while the 1.5 s scaling is still running; Tool_00 scales the part
    // back to 1.
    after(1, &Self::Tool_0);
}

void Mode_3_2::Tool_0() {
    conveyor(true);
    ride(pot.get(), pot_Pos.get(), 2, 3, &Self::Tool_00);
}

void Mode_3_2::Tool_00() {
    conveyor(false);
    scale_axis(machine_Body ? machine_Body->child(1) : nullptr, 1, 1, 1.5f);
    arm_button(oven_Btn.get(), &Self::Oven_Btn_Task);
}

void Mode_3_2::Oven_Btn_Task() {
    tap_effect(oven_Btn.get());
    play_sound(&NVK_SoundManager::Oven);
    fade_image(oven ? oven->child(0) : nullptr, 0, 3);
    // Both fades take 3 s, so waiting on the second covers the first.
    then(fade_image(oven ? oven->child(1) : nullptr, 1, 3), &Self::Tool_1);
}

void Mode_3_2::Tool_1() {
    stop_sound(&NVK_SoundManager::oven);
    task_burst_at(pot.get());
    then(scale_axis(machine_Body ? machine_Body->child(2) : nullptr, 1, 0.2f, 1.5f), &Self::Tool_11);
}

void Mode_3_2::Tool_11() {
    conveyor(true);
    ride(pot.get(), pot_Pos.get(), 3, 2, &Self::Tool_111);
}

void Mode_3_2::Tool_111() {
    conveyor(false);
    if (first_end()) step_end();
}
