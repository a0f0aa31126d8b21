#include "game/lines/pizza/Scene_Pizza_2.h"

COOKERY_COMPONENT(Scene_Pizza_2);

namespace tween = engine::tween;

// Every tool but the last flies in, i + 1 s after i s; each landing arms the
// pack (once it is dropped, arming it again changes nothing).
void Scene_Pizza_2::start() {
    gather_tools();
    fly_in(
        [](int i, int n) {
            return FlyIn{.duration = static_cast<float>(i + 1), .delay = static_cast<float>(i), .moves = i < n - 1,
                         .then = &StepController::Ready_For_Work};
        },
        nullptr);
}

// Snap drops: the pack is on its slot already and only tilts.
void Scene_Pizza_2::Tool_0() {
    engine::Log::info("Index 0 called....");
    arrive(0, &Self::Tool_00, {.move = false});
}

// The flour slides onto the dough's place while it shrinks (over 12 s: it is
// hidden long before).
void Scene_Pizza_2::Tool_00() {
    engine::Object* flour = tool(0) ? tool(0)->child(0) : nullptr;
    if (!flour || !dough()) return;
    then(tween::move(flour, dough()->position(), 4), &Self::Tool_000);
    tween::scale(flour, 0.0f, 12);
}

void Scene_Pizza_2::Tool_000() {
    task_burst_at(work_target());
    show(tool(0)->child(0), false);
    show(dough(), true);
    return_home(0, &Self::Tool_0000);
    if (tool(1) && rest_slot(1)) tween::move(tool(1), rest_slot(1)->position(), 1).delay(2).ease(Ease::OutQuad);
}

void Scene_Pizza_2::Tool_0000() {
    show(tool(0), false);
    pay_task_coins();
    arm(1);
}

void Scene_Pizza_2::Tool_1() {
    engine::Log::info("Index 2 called....");
    arrive(1, &Self::Tool_11, {.move = false});
}

void Scene_Pizza_2::Tool_11() {
    show(tool(1), false);
    show(stick_Slider.get(), true);
}

// The dough keeps the size the scene gives it: the catalogue's pictures have
// no pixel size of their own, so each is drawn at its size inside that rect.
void Scene_Pizza_2::Tool_111() {
    if (!roll({.native_size = false}, dough(), &Self::Set_Animation_Off)) return;
    put_slider_away();
    show(tool(1), true);
    return_home(1, &Self::Tool_1111);
    task_burst_at(work_target());
    step_end();
}

void Scene_Pizza_2::Tool_1111() {
    Set_Animation_Off();
    arm(2);
}

void Scene_Pizza_2::Set_Animation_Off() { set_flag(dough(), kNormal); }
