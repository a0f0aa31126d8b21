/*
 * Shifts the object on awake relative to where it was placed: from x 3 the default out_value of 10
 * puts it at x 13.
 */
#include "game/framework/small_effects/Objects_Out_Screen.h"

void Objects_Out_Screen::reflect(engine::Reflect<Objects_Out_Screen>& r) {
    r.field("out_value", &Objects_Out_Screen::out_value).field("up_Value", &Objects_Out_Screen::up_Value);
}
COOKERY_COMPONENT(Objects_Out_Screen);

void Objects_Out_Screen::awake() { object()->set_position(object()->position() + engine::Vec3{out_value, up_Value, 0}); }
