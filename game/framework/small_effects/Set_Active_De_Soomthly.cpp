/*
 * The tween's target is fixed and its start is the current scale, so an object already at (1, 1,
 * 1) shows no pop.
 */
#include "game/framework/small_effects/Set_Active_De_Soomthly.h"

#include "engine/tween/hash_tween.h"

COOKERY_COMPONENT(Set_Active_De_Soomthly);

void Set_Active_De_Soomthly::on_enable() {
    engine::HashTween::scale_to(object(), engine::hash("scale", engine::Vec3{1, 1, 1}, "time", 0.5f, "easetype", "easeOutBack"));
}
