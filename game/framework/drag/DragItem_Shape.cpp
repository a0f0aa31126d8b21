/*
 * Each drag event first goes through FollowAndEnter, and only one that it answers with true goes
 * on to the sound and the drop. isReached carries the outcome from on_drag to on_end_drag: once it
 * is set, the base's end handling is left out and only the pressed flag is written. Begin clears
 * it, so the result of an earlier drag does not count for the next.
 */
#include "game/framework/drag/DragItem_Shape.h"

#include "engine/ui/canvas.h"

void DragItem_Shape::reflect(engine::Reflect<DragItem_Shape>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("Tool_Working_Objects", &DragItem_Shape::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_Shape::Tool_Working_Objects_Position)
        .field("isSmoothlyFix", &DragItem_Shape::isSmoothlyFix)
        .field("isReached", &DragItem_Shape::isReached);
}
COOKERY_COMPONENT(DragItem_Shape);

void DragItem_Shape::on_begin_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    isReached = false;
    DragItemBase::on_begin_drag(e);
}

void DragItem_Shape::on_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    if (!FollowAndEnter(e)) return;
    PlaySound(5);
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        isReached = true;
        // Index takes the item's own sibling index here, where DragItem_2 takes that of its
        // parent.
        SetIndex(object()->sibling_index());
        ReportWithTool(receiver);
    } else {
        DropIntoSlot(Tool_Working_Objects_Position.get(), receiver);
    }
}

// A shape that reached the target stays where it is.
void DragItem_Shape::on_end_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    if (!isReached) {
        DragItemBase::on_end_drag(e);
        return;
    }
    SetFlag(object(), kPressed);
}
