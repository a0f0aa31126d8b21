/*
 * Drags a tool that goes on reporting while it is inside the target. With isSmoothlyFix, drag
 * events inside the target set isReached and send the message without ending the drag; on_end_drag
 * then reads the flag to decide whether the element goes back. Without isSmoothlyFix, the first
 * entry snaps the tool to its slot and destroys the item.
 */
#include "game/framework/DragItem_Shape.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/DragItem_0.h"

void DragItem_Shape::reflect(engine::Reflect<DragItem_Shape>& r) {
    r.field("startPosition", &DragItem_Shape::startPosition)
        .field("canvasGroup", &DragItem_Shape::canvasGroup)
        .field("rect_Img", &DragItem_Shape::rect_Img)
        .field("Tool_Working_Objects", &DragItem_Shape::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_Shape::Tool_Working_Objects_Position)
        .field("canvas", &DragItem_Shape::canvas)
        .field("rectTransform", &DragItem_Shape::rectTransform)
        .field("rectTransformss", &DragItem_Shape::rectTransformss)
        .field("isSmoothlyFix", &DragItem_Shape::isSmoothlyFix)
        .field("isReached", &DragItem_Shape::isReached);
}
COOKERY_COMPONENT(DragItem_Shape);

void DragItem_Shape::on_enable() {
    if (initialised_) return;
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = DragItem_0::GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
    rectTransformss = object()->rect_transform();
}

void DragItem_Shape::on_begin_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    // Cleared for each new drag, as a flag left from the last one would keep a missed tool from
    // going back.
    isReached = false;
    DragItem_0::SetBlocksRaycasts(canvasGroup, false);
    DragItem_0::SetFlag(object(), "Normal");
}

void DragItem_Shape::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    DragItem_0::Follow(rectTransformss.get(), canvas.get(), e.delta);
    if (!DragItem_0::Entered(object(), rectTransform.get())) return;
    DragItem_0::PlaySound(5);
    engine::Object* tool = object();
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        // The flag stays set for the rest of the drag, so a tool that has touched the target and
        // is then released outside it is not sent back.
        isReached = true;
        DragItem_0::SetIndex(tool->sibling_index());
        // Ten drag events inside the target mean ten messages, so a handler that counts or starts
        // something has to guard against repeats.
        if (receiver) receiver->send_message(tool->name(), tool);
    } else {
        DragItem_0::SnapToSlot(tool, Tool_Working_Objects_Position.get());
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name());
    }
}

void DragItem_Shape::on_end_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    // A drag that reached the target leaves the position and the raycast setting as they are; the
    // "Pressed" flag is set in both cases.
    if (!isReached) {
        DragItem_0::SetBlocksRaycasts(canvasGroup, true);
        object()->set_position(startPosition);
    }
    DragItem_0::SetFlag(object(), "Pressed");
}
