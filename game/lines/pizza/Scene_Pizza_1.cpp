/*
 * Hands its phases to the shared oven controller as callbacks: Tool_00 follows both the pizza's
 * way in and the end of baking, and Tool_000 starts the way out, whose end closes the step.
 */
#include "game/lines/pizza/Scene_Pizza_1.h"

COOKERY_COMPONENT(Scene_Pizza_1);

void Scene_Pizza_1::start() {
    gather_tools();
    fly_in(oven_fly_in, nullptr);
    bind_door(&Self::Door_On_Off);
}

void Scene_Pizza_1::Door_On_Off() { press_door_baking({.baked = &Self::Tool_00, .last_opening = &Self::Tool_000}); }

void Scene_Pizza_1::Tool_0(engine::Object*) { into_oven(tool(0), work_pose(1), &Self::Tool_00); }

void Scene_Pizza_1::Tool_00() {
    pay_task_coins();
    free_door();
}

void Scene_Pizza_1::Tool_000() {
    task_burst_at(work_target());
    take_out(tool(0), rest_slot(0), &Self::Tool_0000);
}

void Scene_Pizza_1::Tool_0000() { step_end(); }
