#include "game/lines/line03/Mode_3_1.h"

COOKERY_COMPONENT(Mode_3_1);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
// Bottles 1 and 3 (and the valves of bowls 1 and 3) pour oil, the others flour.
StepController::Sound pour_sound(int k) {
    return k % 2 == 1 ? &NVK_SoundManager::Oil_Drop : &NVK_SoundManager::Flour_Drop;
}
}  // namespace

Object* Mode_3_1::bowl_content(int k) const {
    Object* bowl = layer(k);
    return bowl ? bowl->child(0) : nullptr;
}

void Mode_3_1::start() {
    gather_tools();
    if (Object* m = machine_Image_Rect.get()) {
        pot.reset(m->child(0));
        pot_Pos.reset(m->child(1));
        circles.reset(m->child(3));
    }
    set_conveyor(machine_Image_Rect.get(), circles.get());
    Ready_For_Work();
}

// ---- pour buttons 0 to 3: each tilts over its bowl and fills it (no coins)

void Mode_3_1::Ready_For_Work() { arm_button(tool(toolsBtnCount), &Self::Tool_0); }

void Mode_3_1::Tool_0() {
    int k = toolsBtnCount;
    Object* b = tool(k);
    Object* pose = work_pose(k);
    tap_effect(b, work_target());
    if (!b || !pose) return;
    then(tween::rotate_local(b, Vec3{0, 0, pose->euler_angles().z}, 1).ease(Ease::InOutBack), &Self::Tool_00);
    tween::move(b, pose->position(), 1);
}

void Mode_3_1::Tool_00() {
    int k = toolsBtnCount;
    play_particles(pour_stream(k));
    play_sound(pour_sound(k));
    then(tween::scale(bowl_content(k), 1, 4), &Self::Tool_000);
}

void Mode_3_1::Tool_000() {
    int k = toolsBtnCount;
    task_burst_at(layer(k));
    stop_particles(pour_stream(k));
    stop_sound(&NVK_SoundManager::oil_Drop);  // whichever sound played
    Object* b = tool(k);
    if (!b || !rest_slot(k)) return;
    then(tween::rotate_local(b, Vec3{}, 1), &Self::Tool_0000);
    tween::move(b, rest_slot(k)->position(), 1);
}

void Mode_3_1::Tool_0000() {
    ++toolsBtnCount;
    if (toolsBtnCount <= 3) Ready_For_Work();
    else Ready_For_Work_1();
}

// ---- valves 4 to 7: bowl k - 4 drains into pot layer potCount, then the pot
// rides on to the next station

void Mode_3_1::Ready_For_Work_1() { arm_button(tool(toolsBtnCount), &Self::Tool_1); }

void Mode_3_1::Tool_1() {
    int k = toolsBtnCount;
    tap_effect(tool(k), work_target());
    set_sprite(tool(k), sprite_at(handleSprites, k - 4, "handleSprites"));
    Tool_11();
}

void Mode_3_1::Tool_11() {
    int k = toolsBtnCount;
    play_particles(pour_stream(k));
    play_sound(pour_sound(k));
    tween::scale(bowl_content(k - 4), 0, 4);
    then(tween::scale(child_at(pot.get(), potCount), 1, 4), &Self::Tool_111);
}

void Mode_3_1::Tool_111() {
    task_burst_at(pot.get());
    stop_particles(pour_stream(toolsBtnCount));
    // The oil of valves 5 and 7 loops: stopped here, or it would play on
    // through the rest of the line.
    stop_sound(&NVK_SoundManager::oil_Drop);
    after(1, &Self::Tool_1111);
}

void Mode_3_1::Tool_1111() {
    pay_task_coins();
    ++potCount;
    conveyor(true);
    ride(pot.get(), pot_Pos.get(), potCount, 4, &Self::Tool_11111);
}

void Mode_3_1::Tool_11111() {
    ++toolsBtnCount;
    conveyor(false);
    if (toolsBtnCount < 8) Ready_For_Work_1();
    else arm_button(tool(8), &Self::Tool_2);
}

// ---- the blender: down into the pot at station 4, ten seconds of mixing

void Mode_3_1::Tool_2() {
    set_sprite(tool(8), picker_Off_Btn_Sprite);
    tap_effect(tool(8), work_target());
    Object* b = blender.get();
    Object* station = child_at(pot_Pos.get(), potCount);
    if (!b || !station || !station->child(0)) return;
    blender_Start_Position = b->position();
    show(b, true);
    then(tween::move(b, station->child(0)->position(), 2), &Self::Tool_22);
}

void Mode_3_1::Tool_22() {
    play_sound(&NVK_SoundManager::Blender);
    swapper(blender.get(), true);
    show(effect(2), true);
    Off_Fill_Imgs();
    after(10, &Self::Tool_222);
}

// Every pot layer but the last two fades out and the blend fades in.
void Mode_3_1::Off_Fill_Imgs() {
    Object* p = pot.get();
    if (!p || p->child_count() < 2) return;
    int blend = static_cast<int>(p->child_count()) - 2;
    for (int i = 0; i < blend; ++i) fade_image(p->child(static_cast<std::size_t>(i)), 0, 10);
    fade_image(p->child(static_cast<std::size_t>(blend)), 1, 10);
}

void Mode_3_1::Tool_222() {
    stop_sound(&NVK_SoundManager::blender);
    task_burst_at(pot.get());
    swapper(blender.get(), false);
    show(effect(2), false);
    pay_task_coins();
    tween::move(blender.get(), blender_Start_Position, 2);
    ride(pot.get(), pot_Pos.get(), potCount + 1, 3, &Self::Tool_2222).delay(1);
    conveyor(true);
}

void Mode_3_1::Tool_2222() {
    conveyor(false);
    arm_button(picker_Btn.get(), &Self::Picker_Animation);
}

// ---- the crane takes the pot away

void Mode_3_1::Picker_Animation() {
    if (Object* c = picker.get()) {
        picker_Line.reset(c->child(0));
        picker_Line_Pos.reset(c->child(1));
    }
    set_sprite(picker_Btn.get(), picker_Off_Btn_Sprite);
    tap_effect(picker_Btn.get(), work_target());
    crane_lower(picker_Line.get(), picker_Line_Pos.get(), &Self::Tool_3);
}

void Mode_3_1::Tool_3() { crane_close(picker_Line.get(), picker_Line_Pos.get(), &Self::Tool_33); }
void Mode_3_1::Tool_33() { crane_tilt(picker_Line.get(), Vec3{0, 0, -40}, &Self::Tool_333); }
void Mode_3_1::Tool_333() { crane_lift(picker_Line.get(), pot.get(), &Self::Tool_3333); }
void Mode_3_1::Tool_3333() { then(rise(picker_Line.get(), 1, 2), &Self::Tool_33333); }

// The step ends as the crane sets off, without waiting for it.
void Mode_3_1::Tool_33333() {
    if (Object* to = picker_Pos.get()) tween::move(picker.get(), to->position(), 3);
    if (first_end()) step_end();
}
