/*
 * Takes one dish through the oven: door presses drive the baking cycle, whose callbacks free the
 * door and finally bring the dish out.
 */
#include "game/lines/line01/Mode_1_2.h"

COOKERY_COMPONENT(Mode_1_2);

void Mode_1_2::start() {
    gather_tools();
    fly_in(oven_fly_in, nullptr);
    bind_door(&Self::Door_On_Off);
}

void Mode_1_2::Door_On_Off() { press_door_baking({.baked = &Self::Tool_00, .last_opening = &Self::Tool_000}); }

void Mode_1_2::Tool_0(engine::Object*) { into_oven(tool(0), work_pose(1), &Self::Tool_00); }

void Mode_1_2::Tool_00() { free_door(); }

void Mode_1_2::Tool_000() {
    task_burst_at(work_target());
    // The line ends in the landing callback, so it waits until the dish is on its slot.
    take_out(tool(0), rest_slot(0), &Self::Tool_0000);
}

// No step coins and no Next: the completion panel pays the line's coins.
void Mode_1_2::Tool_0000() {
    play_sound(&NVK_SoundManager::Sound_3);
    play_particles(effect(1));
    line_end();
}
