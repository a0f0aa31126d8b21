/*
 * Drags a tool like DragItem_0 but can be used again after a drop with the tool. Such a drop marks
 * the item as dropped, disables it and then sends the message; enabling it later makes the element
 * catch pointer rays again. The drag handlers check live(), so a disabled item ignores the rest of
 * its drag. A drop into a slot destroys the item instead.
 */
#include "game/framework/DragItem_2.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/DragItem_0.h"

void DragItem_2::reflect(engine::Reflect<DragItem_2>& r) {
    r.field("startPosition", &DragItem_2::startPosition)
        .field("canvasGroup", &DragItem_2::canvasGroup)
        .field("rect_Img", &DragItem_2::rect_Img)
        .field("Tool_Working_Objects", &DragItem_2::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_2::Tool_Working_Objects_Position)
        .field("canvas", &DragItem_2::canvas)
        .field("rectTransform", &DragItem_2::rectTransform)
        .field("rectTransformss", &DragItem_2::rectTransformss)
        .field("isSmoothlyFix", &DragItem_2::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem_2);

void DragItem_2::on_enable() {
    if (initialised_) {
        // Enabled again by a controller after a drop with the tool: the
        // drop left the element letting pointer rays through, and it could
        // not be picked up again.
        if (dropped_) DragItem_0::SetBlocksRaycasts(canvasGroup, true);
        dropped_ = false;
        return;
    }
    initialised_ = true;
    // Taken once: after a second drag that misses, the element returns here and not to where a
    // controller may have moved it in between.
    startPosition = object()->position();
    canvasGroup = DragItem_0::GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
    rectTransformss = object()->rect_transform();
}

void DragItem_2::on_begin_drag(engine::PointerEventData&) {
    if (!live()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, false);
    DragItem_0::SetFlag(object(), "Normal");
}

void DragItem_2::on_drag(engine::PointerEventData& e) {
    if (!live()) return;
    DragItem_0::Follow(rectTransformss.get(), canvas.get(), e.delta);
    if (!DragItem_0::Entered(object(), rectTransform.get())) return;
    DragItem_0::PlaySound(5);
    engine::Object* tool = object();
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        engine::Object* parent = tool->parent();
        // The parent's place is stored, not the tool's own: a tool under the third child of its
        // list gives 2. A tool without a parent gives 0, the same as one under the first child.
        DragItem_0::SetIndex(parent ? parent->sibling_index() : 0);
        dropped_ = true;
        // Disabling comes before the message, so a receiver may enable the item in its handler;
        // the other way round, this line would undo that.
        set_enabled(false);
        if (receiver) receiver->send_message(tool->name(), tool);
    } else {
        DragItem_0::SnapToSlot(tool, Tool_Working_Objects_Position.get());
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name());
    }
}

void DragItem_2::on_end_drag(engine::PointerEventData&) {
    // After a drop the item is normally disabled here and the element stays put. If it was enabled
    // again before the release, it is live and goes back to startPosition.
    if (!live()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, true);
    object()->set_position(startPosition);
    DragItem_0::SetFlag(object(), "Pressed");
}
