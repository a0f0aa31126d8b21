/*
 * ready_ keeps later enablings from scheduling the destruction a second time.
 */
#include "game/framework/small_effects/Destroy_Object.h"

COOKERY_COMPONENT(Destroy_Object);

void Destroy_Object::on_enable() {
    if (ready_) return;
    ready_ = true;
    world().destroy(object(), 5);
}
