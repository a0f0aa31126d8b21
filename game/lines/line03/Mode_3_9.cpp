/*
 * Every Move_Picker report counts, even one with a null holder, until the count reaches
 * uper_Line's number of children.
 */
#include "game/lines/line03/Mode_3_9.h"

COOKERY_COMPONENT(Mode_3_9);

namespace tween = engine::tween;

void Mode_3_9::Move_Picker(engine::Object* holder) {
    ++holder_Count;
    if (holder) tween::move_x(holder, holder->position().x + 50, 5);
    int holders = uper_Line ? static_cast<int>(uper_Line->child_count()) : 0;
    if (holder_Count >= holders && first_end()) step_end();
}
