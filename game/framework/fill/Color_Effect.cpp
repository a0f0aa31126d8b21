/*
 * Ends the rubbing with a log line and the closing fade; stamping and counting run in
 * PaintByDragBase.
 */
#include "game/framework/fill/Color_Effect.h"

void Color_Effect::reflect(engine::Reflect<Color_Effect>& r) {
    r.inherit<PaintByDragBase>().field("transitionDuration", &Color_Effect::transitionDuration);
}
COOKERY_COMPONENT(Color_Effect);

void Color_Effect::Completed() {
    LogTaskComplete();
    start_routine(FadeTransition());
}
