/*
 * Ends the rubbing with a log line, then lets the picture fade while the hand glides home.
 */
#include "game/framework/fill/Hand_Drag_1.h"

void Hand_Drag_1::reflect(engine::Reflect<Hand_Drag_1>& r) {
    r.inherit<PaintByDragBase>().field("transitionDuration", &Hand_Drag_1::transitionDuration);
}
COOKERY_COMPONENT(Hand_Drag_1);

void Hand_Drag_1::Completed() {
    LogTaskComplete();
    start_routine(FadeTransition());
    start_routine(MoveHandBack());
}
