/*
 * Sets the target's opacity through the group that DragItemBase::GroupOf returns. ready_ is set
 * before the target is checked, so a target assigned after the first enabling is not hidden.
 */
#include "game/framework/small_effects/MakeObjectInvisible.h"

#include "engine/ui/canvas_group.h"
#include "game/framework/drag/DragItemBase.h"

void MakeObjectInvisible::reflect(engine::Reflect<MakeObjectInvisible>& r) {
    r.field("targetObject", &MakeObjectInvisible::targetObject);
}
COOKERY_COMPONENT(MakeObjectInvisible);

void MakeObjectInvisible::on_enable() {
    if (ready_) return;
    ready_ = true;
    if (engine::Object* target = targetObject.get()) DragItemBase::GroupOf(target)->alpha = 0;
    else engine::Log::warning("Target Object is not assigned.");
}
