/*
 * Rolls the dough in one timed chain: the ride in arms Next, Next starts the roller, and the
 * sheet's slide decides when roller and conveyor stop. From the press to the closing burst takes
 * 12 s: 2 of rolling, 9 for the sheet, 1 of rest.
 */
#include "game/lines/line03/Mode_3_4.h"

#include "engine/tween/tween_animation.h"

COOKERY_COMPONENT(Mode_3_4);

using engine::Object;
namespace tween = engine::tween;

namespace {
engine::TweenAnimation* animation_of(Object* o) { return o ? o->get_component<engine::TweenAnimation>() : nullptr; }
}  // namespace

void Mode_3_4::start() {
    if (Object* m = machine_Image_Rect.get()) {
        machine_Body.reset(m->child(0));
        circles.reset(m->child(1));
    }
    if (Object* b = machine_Body.get()) {
        dough.reset(b->child(0));
        dough_Pos.reset(b->child(1));
        roller.reset(b->child(2));
        long_Dough.reset(b->child(3));
    }
    show(next_Btn.get(), true);
    set_conveyor(machine_Image_Rect.get(), circles.get());
    conveyor(true);
    ride(dough.get(), dough_Pos.get(), 1, 3, &Self::Ready_For_Work);
}

// Next has no listener until the dough has arrived.
void Mode_3_4::Ready_For_Work() {
    conveyor(false);
    hit_effect(dough.get());
    arm_button(next_Btn.get(), &Self::Next_Task);
}

void Mode_3_4::Next_Task() {
    tap_effect(next_Btn.get());
    // Without a TweenAnimation the roller stays still, but the timer below carries the step on.
    if (auto* a = animation_of(roller.get())) a->play();
    after(2, &Self::Tool_0);
}

void Mode_3_4::Tool_0() {
    tween::scale(dough.get(), 0, 7);
    conveyor(true);
    Object* sheet = long_Dough ? long_Dough->child(0) : nullptr;
    // The slide ends 9 s in (1 s delay plus 8), 2 s after the ball has shrunk away, so the next
    // phase hangs on the sheet.
    if (sheet) then(tween::move(sheet, long_Dough->position(), 8).delay(1), &Self::Tool_00);
}

void Mode_3_4::Tool_00() {
    if (auto* a = animation_of(roller.get())) a->kill();
    conveyor(false);
    after(1, &Self::Tool_000);
}

void Mode_3_4::Tool_000() {
    task_burst_at(long_Dough.get());
    if (first_end()) step_end();
}
