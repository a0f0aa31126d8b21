/*
 * Follows the pointer on each drag event and, once inside the target, plays a sound and hands the
 * tool over. Destroying the component makes this happen once, since later events stop at
 * is_destroyed().
 */
#include "game/framework/drag/DragItem_0.h"

#include "engine/ui/canvas.h"

void DragItem_0::reflect(engine::Reflect<DragItem_0>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("Tool_Working_Objects", &DragItem_0::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_0::Tool_Working_Objects_Position)
        .field("isSmoothlyFix", &DragItem_0::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem_0);

void DragItem_0::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    if (!FollowAndEnter(e)) return;
    PlaySound(5);
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        // Set before the message goes out, so a handler reading Index finds this tool's sibling
        // index.
        SetIndex(object()->sibling_index());
        world().destroy(this);
        ReportWithTool(receiver);
    } else {
        DropIntoSlot(Tool_Working_Objects_Position.get(), receiver);
    }
}
