/*
 * Moves an element to the pointer and, once its pivot enters the target, puts it into the slot
 * with the same sibling index and ends the dragging for good. It borrows the raycast and entering
 * rules from DragItem_0, but places the element at the pointer position instead of adding up
 * motion.
 */
#include "game/framework/DragItem_1.h"

#include "engine/ui/canvas_group.h"
#include "game/framework/DragItem_0.h"

void DragItem_1::reflect(engine::Reflect<DragItem_1>& r) {
    r.field("startPosition", &DragItem_1::startPosition)
        .field("canvasGroup", &DragItem_1::canvasGroup)
        .field("rect_Img", &DragItem_1::rect_Img)
        .field("mode_Obj_Pos", &DragItem_1::mode_Obj_Pos)
        .field("rectTransform", &DragItem_1::rectTransform);
}
COOKERY_COMPONENT(DragItem_1);

void DragItem_1::on_enable() {
    if (initialised_) return;
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = DragItem_0::GroupOf(object());
    // An object found by name replaces the one set in the scene; the scene's reference stays in
    // use when the search finds nothing.
    if (engine::Object* r = world().find("rect_Img")) rect_Img = r;
    if (engine::Object* m = world().find("Mode_Obj_Pos")) mode_Obj_Pos = m;
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
}

void DragItem_1::on_begin_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, false);
}

void DragItem_1::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    engine::Object* self = object();
    // x and y come straight from the pointer, with no canvas scale applied; z is kept, so the
    // element's depth does not change.
    self->set_position({e.position.x, e.position.y, self->position().z});
    if (!DragItem_0::Entered(self, rectTransform.get())) return;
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
    // The item is destroyed with or without a slot, so on_end_drag then returns early and does not
    // undo the placement.
    world().destroy(this);
}

void DragItem_1::on_end_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, true);
    // The raycast target comes first, and the entered object stands in when there is none.
    engine::Object* under = e.raycast_target ? e.raycast_target : e.pointer_enter;
    if (under && under->compare_tag("DropZone")) return;
    object()->set_position(startPosition);
}
