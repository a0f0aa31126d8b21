#include "game/lines/line03/Mode_3_10.h"

#include "engine/ui/ui_tweens.h"

COOKERY_COMPONENT(Mode_3_10);

using engine::Object;
namespace tween = engine::tween;

void Mode_3_10::start() { start_routine(Arrive()); }

// The truck takes 7 s to its stop, the boxes show as it stops, and box 1
// can be dragged 8.5 s after the start.
engine::Routine Mode_3_10::Arrive() {
    gather_tools();
    if (tool(0) && rest_slot(0))
        then(tween::move(tool(0), rest_slot(0)->position(), 7).ease(Ease::OutQuad), &Self::truck_stopped);
    co_await engine::wait_seconds(8.5f);
    arm(1);
}

void Mode_3_10::truck_stopped() {
    for (int k = 1; k <= 4; ++k) show(tool(k), true);
}

void Mode_3_10::Tool_1(Object*) { load_box(1, &Self::Tool_11); }
void Mode_3_10::Tool_2(Object*) { load_box(2, &Self::Tool_22); }
void Mode_3_10::Tool_3(Object*) { load_box(3, &Self::Tool_33); }
void Mode_3_10::Tool_4(Object*) { load_box(4, &Self::Tool_44); }
void Mode_3_10::Tool_11() { box_loaded(1); }
void Mode_3_10::Tool_22() { box_loaded(2); }
void Mode_3_10::Tool_33() { box_loaded(3); }
void Mode_3_10::Tool_44() { box_loaded(4); }

void Mode_3_10::box_loaded(int k) {
    hit_effect(load_point());
    if (k < 4) {
        pay_task_coins();
        arm(k + 1);
        return;
    }
    pay_step_coins();
    Car_Move();
}

void Mode_3_10::Car_Move() {
    show(tool(0), false);
    show(tool(5), true);
    then(fade_image(black_Fade_Img.get(), 1, 2).delay(1), &Self::After_Fade);
}

// In the dark the truck is put on the road; the picture fades back in on it.
void Mode_3_10::After_Fade() {
    fade_image(black_Fade_Img.get(), 0, 2);
    if (Object* to = work_pose(5)) tween::move(tool(5), to->position(), 0.01f);
    show(uper_Line.get(), false);
    switch_off_backdrop();
    scroll_background(moving_Bg.get(), -5768, 7, &Self::LevelComplete);
}

void Mode_3_10::LevelComplete() {
    if (!first_end()) return;
    celebrate();
    line_end();
}
