/*
 * Runs as a chain of callbacks: the end of the sheet's slide arms the button, each press starts a
 * stroke routine, and the stroke calls Tool_0 to send off a piece. press_Count carries over from
 * stroke to stroke and decides when the step ends. start has to fill the child references first,
 * because the later phases read them.
 */
#include "game/lines/line03/Mode_3_5.h"

COOKERY_COMPONENT(Mode_3_5);

using engine::Object;
namespace tween = engine::tween;

void Mode_3_5::start() {
    if (Object* m = machine_Image_Rect.get()) {
        machine_Body.reset(m->child(0));
        circles.reset(m->child(1));
    }
    if (Object* b = machine_Body.get()) {
        long_Dough.reset(b->child(0));
        short_Dough_pos.reset(b->child(1));
        press.reset(b->child(2));
    }
    show(next_Btn.get(), true);
    set_conveyor(machine_Image_Rect.get(), circles.get());
    conveyor(true);
    Object* sheet = long_Dough ? long_Dough->child(0) : nullptr;
    Object* under_press = long_Dough ? long_Dough->child(1) : nullptr;
    if (sheet && under_press) then(tween::move(sheet, under_press->position(), 3).delay(1), &Self::Ready_For_Work);
}

// The press button keeps its listener: every press presses.
void Mode_3_5::Ready_For_Work() {
    conveyor(false);
    arm_button(next_Btn.get(), &Self::Next_Task, false);
}

// A press within 0.2 s of the last one takes its place before it cuts.
void Mode_3_5::Next_Task() {
    cut_short(current_Coroutine, press.get(), press_Sprites);
    tap_effect(next_Btn.get());
    current_Coroutine = start_routine(press_stroke(press.get(), press_Sprites, [this] { Tool_0(); }, current_Coroutine));
}

void Mode_3_5::Tool_0() {
    ++press_Count;
    Object* from = child_at(short_Dough_pos.get(), 0);
    Object* to = child_at(short_Dough_pos.get(), 1);
    hit_effect(from);
    if (from && to && short_Dough_Prefab)
        tween::move(world().instantiate(short_Dough_Prefab.get(), from->position(), engine::Quat::identity(),
                                        short_Dough_pos.get()),
                    to->position(), 4);
    conveyor(true);  // and it keeps running
    // The test is for equality, so the cut that takes the count from 2 to 3 ends the step, while a
    // fourth, at 4, only sends its piece along.
    if (press_Count == 3 && first_end()) {
        celebrate();
        slide_in_next();
    }
}
