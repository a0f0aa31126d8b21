/*
 * Runs the oven visit as a chain of callbacks: the tray going in pays and frees the door, closing
 * the door starts the cells baking, and the last opening pays again, takes the tray out and ends
 * the step.
 */
#include "game/lines/line09/Mode_9_2.h"

COOKERY_COMPONENT(Mode_9_2);

using engine::Object;

void Mode_9_2::start() {
    gather_tools();
    fly_in(FlyIn::stepped, nullptr);  // the door's first opening arms the tray
    bind_door(&Self::Door_On_Off);
}

// Closing the door bakes every cell of both rows.
void Mode_9_2::Door_On_Off() {
    if (press_door({.baked = &Self::Tool_00, .last_opening = &Self::Tool_000}) != DoorPress::Closed) return;
    Object* tray = tool(0);
    if (!tray) return;
    for (Object* row : tray->children())
        for (Object* cell : row->children()) bake(cell, cell->child(0));
}

void Mode_9_2::Tool_0(Object* tray) { into_oven(tray, work_pose(1), &Self::Tool_00); }
// Runs twice: once the tray is in the oven, and again as the door's baked callback.
void Mode_9_2::Tool_00() {
    pay_task_coins();
    free_door();
}
void Mode_9_2::Tool_000() {
    task_burst_at(work_target());
    pay_task_coins();
    take_out(tool(0), rest_slot(0), &Self::Tool_0000);
}
void Mode_9_2::Tool_0000() { step_end(); }
