/*
 * on_enable saves the local position and starts an endless tween from it; on_disable kills the
 * tween and restores that position, so the next enabling measures from the same base.
 */
#include "game/framework/small_effects/Hand_Indicator.h"

void Hand_Indicator::reflect(engine::Reflect<Hand_Indicator>& r) {
    r.field("moveAmount", &Hand_Indicator::moveAmount).field("moveDuration", &Hand_Indicator::moveDuration);
}
COOKERY_COMPONENT(Hand_Indicator);

void Hand_Indicator::on_enable() {
    // Saved before the tween starts: from y 100 with moveAmount 20 the bob runs between 100 and
    // 120.
    originalPos = object()->local_position();
    moveTween = engine::tween::move_local_y(object(), originalPos.y + moveAmount, moveDuration)
                    .ease(engine::tween::Ease::InOutSine)
                    .loops(-1, engine::tween::LoopType::Yoyo);
}

void Hand_Indicator::on_disable() {
    if (!moveTween.is_active()) return;
    moveTween.kill();
    object()->set_local_position(originalPos);
}
