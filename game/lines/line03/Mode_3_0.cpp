#include "game/lines/line03/Mode_3_0.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

COOKERY_COMPONENT(Mode_3_0);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
// Each angle in [0, 360).
Vec3 wrapped(Vec3 e) {
    auto w = [](float a) { return a - 360.0f * std::floor(a / 360.0f); };
    return {w(e.x), w(e.y), w(e.z)};
}
}  // namespace

Object* Mode_3_0::axe() const { return layer(1); }

// The truck drives up (7 s); then the first load and the crate show and
// bottle 1 comes to its stand.
void Mode_3_0::start() {
    gather_tools();
    on_press(axe(), &Self::Axe_Animation);  // the axe is still hidden
    if (tool(0) && rest_slot(0))
        then(tween::move(tool(0), rest_slot(0)->position(), 7).ease(Ease::OutQuad), &Self::truck_arrived);
}

void Mode_3_0::truck_arrived() {
    show(tool(1), true);
    show(tool(2), true);
    if (tool(3) && rest_slot(3))
        then(tween::move(tool(3), rest_slot(3)->position(), 1).delay(2).ease(Ease::OutBounce), &Self::Ready_For_Work);
}

void Mode_3_0::Ready_For_Work() {
    show(axe(), true);
    show(axe() ? axe()->child(0) : nullptr, true);
}

// A strike: the axe's listener is off until the strike is over, so strikes
// never overlap (the press removed it).
void Mode_3_0::Axe_Animation() {
    ++axeAnimationCount;
    tap_effect(layer(3), work_target());
    if (Object* a = axe()) startAngle = wrapped(a->euler_angles());
    start_routine(Start_Axe_Anim());
}

engine::Routine Mode_3_0::Start_Axe_Anim() {
    co_await tween::rotate(axe(), axeBackAngle, backDuration).ease(Ease::InOutQuad);
    co_await tween::rotate(axe(), Vec3{}, forwardDuration).ease(Ease::InQuad);
    hit_effect(layer(4), work_target());
    start_routine(Drop_Particles());
    co_await tween::punch_rotation(axe(), Vec3{0, 0, 10}, 0.2f, 4, 0.5f);
    show(layer(0), true);
    co_await tween::rotate(axe(), startAngle, 0.3f).ease(Ease::OutSine);
    Object* bottle = tool(bottleFillCount + 3);
    Object* fill = bottle ? bottle->child(0) : nullptr;
    co_await tween::fill(fill ? fill->get_component<engine::Image>() : nullptr, axeAnimationCount / 5.0f, 1);
    if (axeAnimationCount < 3) {
        on_press(axe(), &Self::Axe_Animation);
        co_return;
    }
    axeAnimationCount = 0;
    ++bottleFillCount;
    co_await engine::wait_seconds(2);
    Object* filled = tool(bottleFillCount + 2);
    task_burst_at(filled);
    show(filled ? filled->child(1) : nullptr, true);
    arm(filled);
}

// Three drops fall from the spout, 0.2 s apart, to the height of the
// stands, under the controller's parent.
engine::Routine Mode_3_0::Drop_Particles() {
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await engine::wait_seconds(0.2f);
        Object* pose = work_pose(3);
        Object* floor = pose ? pose->child(0) : nullptr;
        Object* spout = layer(2);
        Object* tpl = drop_Prefab.get();
        if (!floor || !spout || !tpl) co_return;
        Object* drop = world().instantiate(tpl, spout->position(), engine::Quat::identity(), object()->parent());
        tween::move_y(drop, floor->position().y, 2).ease(Ease::OutBounce);
    }
}

// A filled bottle into its place in the crate: child b - 1 for the b-th bottle.
void Mode_3_0::Tool_3(Object*) {
    int b = bottleFillCount;
    stow(tool(b + 2), child_at(tool(2), b - 1), 0.5f, &Self::Tool_33);
}

void Mode_3_0::Tool_33() {
    set_index(index() + 1);
    pay_task_coins();
    if (bottleFillCount > 2) return Tool_3333();
    int next = bottleFillCount + 3;
    if (tool(next) && rest_slot(next))
        then(tween::move(tool(next), rest_slot(next)->position(), 0.5f).ease(Ease::OutBounce), &Self::Tool_333);
}

void Mode_3_0::Tool_333() { arm_button(axe(), &Self::Axe_Animation); }
void Mode_3_0::Tool_3333() { arm(2); }

// The crate and then the last load go onto the truck's load point (its child 3).
void Mode_3_0::Tool_2(Object*) { stow(tool(2), tool(0) ? tool(0)->child(3) : nullptr, 1, &Self::Tool_2222); }

void Mode_3_0::Tool_2222() {
    hit_effect(tool(2), work_target());
    pay_task_coins();
    arm(1);
}

void Mode_3_0::Tool_1(Object*) { stow(tool(1), tool(0) ? tool(0)->child(3) : nullptr, 1, &Self::Car_Move); }

// The step coins fly as the truck starts to leave; Next comes when the road
// has scrolled by, with no further coins.
void Mode_3_0::Car_Move() {
    show(tool(0), false);
    show(tool(6), true);
    hit_effect(tool(1), work_target());
    pay_step_coins();
    show(work_target(), false);
    switch_off_backdrop();
    scroll_background(moving_Bg.get(), -3847, 5, &Self::LevelComplete);
    if (Object* to = work_pose(6)) tween::move(tool(6), to->position(), 2).delay(0.8f);
}

void Mode_3_0::LevelComplete() {
    if (!first_end()) return;
    celebrate();
    slide_in_next();
}
