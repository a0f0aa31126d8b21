/*
 * Places the element directly at the pointer's screen point and, when it enters the target, copies
 * position, rotation and scale from the slot matching its sibling index. The component is then
 * destroyed without messaging a receiver. A release before that leaves the element on a drop zone
 * or returns it to startPosition.
 */
#include "game/framework/drag/DragItem_1.h"

#include "engine/core/supply.h"

void DragItem_1::reflect(engine::Reflect<DragItem_1>& r) {
    r.inherit<DragItemBase>().field("mode_Obj_Pos", &DragItem_1::mode_Obj_Pos);
}
COOKERY_COMPONENT(DragItem_1);

namespace {
using Name = engine::SceneObject<DragItem_1>;
const Name kRect_Img{"rect_Img"};
const Name kMode_Obj_Pos{"Mode_Obj_Pos"};
// Where a released item stays put; without one it always goes back.
const engine::SceneTag<DragItem_1> kDropZone{"DropZone", engine::Optional{}};
}  // namespace

void DragItem_1::FindTargets() {
    // An object found by name replaces the one set in the scene; the scene's choice stays only
    // when the search finds nothing.
    if (engine::Object* r = world().find(kRect_Img)) rect_Img = r;
    if (engine::Object* m = world().find(kMode_Obj_Pos)) mode_Obj_Pos = m;
}

// No animation flags.
void DragItem_1::on_begin_drag(engine::PointerEventData&) {
    if (!Live()) return;
    SetBlocksRaycasts(canvasGroup, false);
}

void DragItem_1::on_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    engine::Object* self = object();
    // The pointer's screen point is taken as it is: depth 0.
    self->set_position({e.position.x, e.position.y, 0});
    if (!Entered(self, rectTransform.get())) return;
    int i = self->sibling_index();
    engine::Log::info(std::to_string(i));
    engine::Object* slots = mode_Obj_Pos.get();
    engine::Object* slot = slots ? slots->child(static_cast<std::size_t>(i)) : nullptr;
    if (slot) {
        self->set_position(slot->position());
        self->set_local_euler_angles(slot->local_euler_angles());
        self->set_local_scale(slot->local_scale());
    } else {
        engine::Log::warning("No slot " + std::to_string(i) + " for " + self->name() + ".");
    }
    // Ends dragging for good: Live() turns false, so the coming on_end_drag cannot pull the
    // element out of its slot.
    world().destroy(this);
}

void DragItem_1::on_end_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    // Done before the drop-zone check, so an element left in the zone can be picked up again.
    SetBlocksRaycasts(canvasGroup, true);
    engine::Object* under = e.raycast_target ? e.raycast_target : e.pointer_enter;
    if (under && under->compare_tag(kDropZone)) return;
    object()->set_position(startPosition);
}
