#include "game/lines/line02/Mode_2_0.h"

COOKERY_COMPONENT(Mode_2_0);

using engine::Object;
namespace tween = engine::tween;

namespace {
constexpr int kFruits = 3;
// Where the knife and the fruit leave to, off the screen's right and left.
constexpr float kKnifeExit = 30;
constexpr float kFruitExit = -30;
}  // namespace

void Mode_2_0::start() {
    gather_tools();
    bring_fruit();
}

void Mode_2_0::bring_fruit() {
    if (fruit() && rest_slot(slices_Count))
        then(tween::move(fruit(), rest_slot(slices_Count)->position(), 0.3f).ease(Ease::OutQuad), &Self::Tool_0000);
}

// The whole fruit (the fruit's child 0) is armed, not the fruit itself.
void Mode_2_0::Tool_0000() {
    if (fruit()) arm(fruit()->child(0));
}

void Mode_2_0::Tool_0(Object*) {
    Object* whole = fruit() ? fruit()->child(0) : nullptr;
    if (!whole || !board()) return;
    then(tween::move(whole, board()->position(), 2), &Self::Tool_00);
    tween::rotate_local(whole, {0, 0, board()->local_euler_angles().z}, 1);
}

void Mode_2_0::Tool_00() {
    show(board(), true);
    show(fruit()->child(0), false);
    task_burst_at(work_target());
    pay_task_coins();
    if (knife() && rest_slot(knife_Count))
        then(tween::move(knife(), rest_slot(knife_Count)->position(), 0.5f).delay(0.3f).ease(Ease::OutQuad),
             &Self::Tool_000);
}

void Mode_2_0::Tool_000() { arm(knife()); }

void Mode_2_0::Knife(Object*) {
    Object* cutter = board() ? board()->child(3) : nullptr;
    if (!knife() || !cutter) return;
    then(tween::move(knife(), cutter->position(), 0.5f), &Self::Knife_0);
}

// The cutter cuts as soon as it is shown and answers with "Knife_00".
void Mode_2_0::Knife_0() {
    show(knife(), false);
    show(board()->child(3), true);
}

void Mode_2_0::Knife_00() {
    pay_task_coins();
    Object* cutter = board() ? board()->child(3) : nullptr;
    if (!knife() || !cutter) return;
    knife()->set_position(cutter->position());
    show(knife(), true);
    then(tween::move_x(knife(), kitchen_x(kKnifeExit), 1.5f).delay(0.5f).ease(Ease::InBack), &Self::Knife_000);
}

void Mode_2_0::Knife_000() {
    show(knife(), false);
    arm(board());
}

// The board joins the fruit's plate and leaves with the fruit.
void Mode_2_0::Slices(Object*) {
    Object* b = board();
    Object* plate = fruit() ? fruit()->child(1) : nullptr;
    if (!b || !plate) return;
    b->set_parent(plate, true);
    then(tween::move(plate->child(0), plate->position(), 1), &Self::Slices_0);
}

void Mode_2_0::Slices_0() {
    task_burst_at(fruit());
    pay_task_coins();
    then(tween::move_x(fruit(), kitchen_x(kFruitExit), 1).delay(1).ease(Ease::InBack), &Self::Slices_00);
}

void Mode_2_0::Slices_00() {
    fruit_Count += 2;
    knife_Count += 2;
    if (fruit_Count >= 2 * kFruits) {
        Slices_000();
        return;
    }
    bring_fruit();
}

void Mode_2_0::Slices_000() { step_end(); }
