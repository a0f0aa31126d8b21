#include "game/lines/line02/Mode_2_3.h"

#include "game/framework/state/Preferences.h"

COOKERY_COMPONENT(Mode_2_3);

using engine::Object;

void Mode_2_3::start() {
    gather_tools();
    fly_in(oven_fly_in, nullptr);
    bind_door(&Self::Door_On_Off);
}

// Only dish 0 has a raw and a baked picture.
void Mode_2_3::Door_On_Off() { press_door_baking({.baked = &Self::Tool_000, .last_opening = &Self::Tool_0000}); }

// The door stays locked until both dishes are in.
void Mode_2_3::Tool_0(Object*) { into_oven(tool(0), work_pose(1), &Self::Tool_11); }
void Mode_2_3::Tool_11() { arm(1); }
void Mode_2_3::Tool_1(Object*) { into_oven(tool(1), work_pose(2), &Self::Tool_000); }

void Mode_2_3::Tool_00() { Tool_000(); }
void Mode_2_3::Tool_000() { free_door(); }

void Mode_2_3::Tool_0000() {
    task_burst_at(work_target());
    pay_task_coins();
    take_out(tool(0), rest_slot(0), &Self::Tool_111, 1.5f, 0.7f);
}

void Mode_2_3::Tool_111() {
    task_burst_at(work_target());
    pay_task_coins();
    take_out(tool(1), rest_slot(1), &Self::Tool_1111, 1, 1);
}

// The count outlives the scene and the line: an earlier, abandoned play's
// finishes count toward this one, so such a play ends at an earlier oven.
// Sound_3 either way; the line's end has no end particles and no step coins.
void Mode_2_3::Tool_1111() {
    Preferences* prefs = Preferences::Instance();
    prefs->Temp_Pref(prefs->Temp_Pref() + 1);
    if (prefs->Temp_Pref() < kFinishes) {
        step_end();
        return;
    }
    prefs->Temp_Pref(0);
    play_sound(&NVK_SoundManager::Sound_3);
    line_end();
}
