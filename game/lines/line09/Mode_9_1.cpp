#include "game/lines/line09/Mode_9_1.h"

#include "engine/animation/animator.h"

COOKERY_COMPONENT(Mode_9_1);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
void animator_off(Object* o) {
    if (auto* a = o ? o->get_component<engine::Animator>() : nullptr) a->set_enabled(false);
}
}  // namespace

// Tool i flies i + 1 s after i s (the last one 1 s); the last landing arms
// the empty scoop, 3 s after the start.
void Mode_9_1::start() {
    gather_tools();
    fly_in(FlyIn::stepped);
}

void Mode_9_1::Ready_For_Work() { arm(1); }

void Mode_9_1::move_and_turn(int n, Object* to, Phase next) {
    Object* t = tool(n);
    if (!t || !to) return;
    tween::move(t, to->position(), 1);
    then(tween::rotate(t, to->euler_angles(), 1), next);
}

// ---- the empty scoop: to its pose, down into the batter and back, filled.
void Mode_9_1::Tool_1(Object*) {
    animator_off(tool(1));
    move_and_turn(1, work_pose(1), &Self::Tool_11);
}
void Mode_9_1::Tool_11() { move_and_turn(1, layer(1), &Self::Tool_111); }
void Mode_9_1::Tool_111() {
    show(tool(1) ? tool(1)->child(0) : nullptr, true);
    move_and_turn(1, work_pose(1), &Self::Tool_1111);
}
void Mode_9_1::Tool_1111() {
    show(tool(1), false);
    show(tool(2), true);
    task_burst_at(work_target());
    pay_task_coins();
    arm(2);
}

// ---- the filled scoop: to its pose, then over each cell in turn.
void Mode_9_1::Tool_2(Object*) {
    animator_off(tool(2));
    move_and_turn(2, work_pose(2), &Self::Tool_22);
}
void Mode_9_1::Tool_22() { start_routine(fill_cells()); }

// Row 0's cells, then row 1's, 2.5 s each: the scoop turns to 90 degrees
// over the cell (a little left of it and one kitchen unit above), then tips
// to 150; the cell fills, bursts and pays its coin from where it is.
engine::Routine Mode_9_1::fill_cells() {
    Object* scoop = tool(2);
    Object* tray = tool(0);
    if (!scoop || !tray) co_return;
    const Vec3 above{kitchen_length(-0.2f), kitchen_length(1), 0};
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t i = 0; i < 3; ++i) {
            Object* cell = tray->child(row) ? tray->child(row)->child(i) : nullptr;
            if (cell) {
                engine::Ref<Mode_9_1> self(this);
                engine::Ref<Object> c(cell);
                tween::sequence(scoop)
                    .append(tween::move(scoop, cell->position() + above, 0.5f))
                    .join(tween::rotate(scoop, {0, 0, 90}, 0.5f))
                    .append(tween::rotate(scoop, {0, 0, 150}, 1))
                    .on_complete([self, c] {
                        if (!self || !c) return;
                        self->task_burst_at(c.get());
                        coins_from(c.get());
                        self->pay_task_coins();
                        show(c.get(), true);
                    });
            }
            co_await engine::wait_seconds(2.5f);
        }
    }
    step_end();
}
