#include "game/lines/line03/Mode_3_8.h"

COOKERY_COMPONENT(Mode_3_8);

using engine::Object;
namespace tween = engine::tween;

void Mode_3_8::start() {
    if (Object* m = machine_Image_Rect.get()) machine_Body.reset(m->child(0));
    if (Object* b = machine_Body.get()) {
        box.reset(b->child(0));
        box_pos.reset(b->child(1));
        machine_Rect.reset(b->child(2));
        circles.reset(b->child(4));
    }
    show(next_Btn.get(), true);
    set_conveyor(machine_Image_Rect.get(), circles.get());
    conveyor(true);
    ride(box.get(), box_pos.get(), 0, 3, &Self::Ready_For_Work);
}

void Mode_3_8::Ready_For_Work() {
    conveyor(false);
    arm_button(next_Btn.get(), &Self::Next_Task);
}

// The stamp button is disarmed while a stamp runs.
void Mode_3_8::Next_Task() {
    tap_effect(next_Btn.get());
    cut_short(current_Coroutine, machine_Rect.get(), press_Sprites);
    current_Coroutine = start_routine(Start_Press());
}

engine::Routine Mode_3_8::Start_Press() {
    set_sprite(machine_Rect.get(), sprite_at(press_Sprites, 1, "press_Sprites"));
    co_await engine::wait_seconds(0.2f);
    Object* spot = child_at(box.get(), press_Count);
    set_sprite(spot, sprite_at(box_Sprites, 1, "box_Sprites"));
    co_await engine::wait_seconds(1);
    hit_effect(child_at(box.get(), press_Count));
    pay_task_coins();
    set_sprite(machine_Rect.get(), sprite_at(press_Sprites, 0, "press_Sprites"));
    co_await engine::wait_seconds(0.1f);
    Tool_0();
    co_await engine::wait_seconds(3);
    current_Coroutine = {};
}

// Three more stations, each arming the stamp again; the fourth stamp sends
// the box on its 10 s ride and the step ends as it starts (the conveyor
// keeps running).
void Mode_3_8::Tool_0() {
    ++press_Count;
    conveyor(true);
    if (press_Count < 4) {
        ride(box.get(), box_pos.get(), press_Count, 3, &Self::Ready_For_Work);
        return;
    }
    ride(box.get(), box_pos.get(), 4, 10);
    if (first_end()) step_end();
}
