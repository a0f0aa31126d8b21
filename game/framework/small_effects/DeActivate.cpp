/*
 * ready_ lets later activations through, so the object hides itself only once.
 */
#include "game/framework/small_effects/DeActivate.h"

COOKERY_COMPONENT(DeActivate);

void DeActivate::on_enable() {
    if (ready_) return;
    ready_ = true;
    object()->set_active(false);
}
