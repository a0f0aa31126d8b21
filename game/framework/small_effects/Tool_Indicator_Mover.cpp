/*
 * Starts an endless move towards end_pos at each enabling; every pass begins again at the starting
 * point instead of sliding back.
 */
#include "game/framework/small_effects/Tool_Indicator_Mover.h"

#include "engine/tween/tween.h"

void Tool_Indicator_Mover::reflect(engine::Reflect<Tool_Indicator_Mover>& r) {
    r.field("end_pos", &Tool_Indicator_Mover::end_pos).field("duration", &Tool_Indicator_Mover::duration);
}
COOKERY_COMPONENT(Tool_Indicator_Mover);

void Tool_Indicator_Mover::on_enable() {
    engine::Object* end = end_pos.get();
    if (!end) {
        engine::Log::warning("Tool_Indicator_Mover on " + object()->name() + ": no end_pos; the hint stays.");
        return;
    }
    // The end position is read once here, so the hint does not follow an end_pos that moves later.
    engine::tween::move(object(), end->position(), duration).loops(-1, engine::tween::LoopType::Restart);
}
