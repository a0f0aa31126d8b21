/*
 * Overwrites the object's own local scale on awake; negative values of zero_one_value also give
 * full size.
 */
#include "game/framework/small_effects/Scale_0_1.h"

void Scale_0_1::reflect(engine::Reflect<Scale_0_1>& r) { r.field("zero_one_value", &Scale_0_1::zero_one_value); }
COOKERY_COMPONENT(Scale_0_1);

void Scale_0_1::awake() { object()->set_local_scale(zero_one_value != 0 ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0}); }
