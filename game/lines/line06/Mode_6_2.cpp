#include "game/lines/line06/Mode_6_2.h"

COOKERY_COMPONENT(Mode_6_2);

using engine::Object;
namespace tween = engine::tween;

namespace {
// Six dough pictures, one a swipe; the picture keeps its size.
const RollingStep::Rolling kRolling{.swipes = 6, .native_size = false};
}  // namespace

// Every tool but the last (the pin) flies in, i + 1 s after i s; each
// landing arms the bowl, which does nothing once it has been dropped.
void Mode_6_2::start() {
    gather_tools();
    fly_in(
        [](int i, int n) {
            return FlyIn{.duration = i + 1.0f, .delay = static_cast<float>(i), .moves = i < n - 1,
                         .then = &StepController::Ready_For_Work};
        },
        nullptr);
}

// The bowl tilts, and the dough slides onto the board in 4 s.
void Mode_6_2::Tool_0() { arrive(0, &Self::Tool_00, {.move = false}); }
void Mode_6_2::Tool_00() {
    Object* dough = tool(0) ? tool(0)->child(0) : nullptr;
    Object* board = layer(0);
    if (!dough || !board) return;
    then(tween::move(dough, board->position(), 4), &Self::Tool_000);
}
// The dough lands: it shows on the board; the bowl goes home and the pin comes.
void Mode_6_2::Tool_000() {
    task_burst_at(work_target());
    show(tool(0) ? tool(0)->child(0) : nullptr, false);
    show(layer(0), true);
    return_home(0, &Self::Tool_0000);
    if (tool(1) && rest_slot(1)) tween::move(tool(1), rest_slot(1)->position(), 1).delay(2).ease(Ease::OutQuad);
}
void Mode_6_2::Tool_0000() {
    show(tool(0), false);
    pay_task_coins();
    arm(1);
}

// The pin tilts and turns into the slider.
void Mode_6_2::Tool_1() { arrive(1, &Self::Tool_11, {.move = false}); }
void Mode_6_2::Tool_11() {
    show(tool(1), false);
    show(stick_Slider.get(), true);
}
// Each value change of the slider; the sixth swipe ends the step while the
// pin goes home.
void Mode_6_2::Tool_111() {
    if (!roll(kRolling, layer(0), &Self::Set_Animation_Off)) return;
    put_slider_away();
    show(tool(1), true);
    return_home(1, &Self::Tool_1111);
    task_burst_at(work_target());
    step_end();
}
void Mode_6_2::Tool_1111() {
    Set_Animation_Off();
    arm(2);  // where the scene has a third tool
}
void Mode_6_2::Set_Animation_Off() { set_flag(layer(0), kNormal); }
