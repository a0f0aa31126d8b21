#include "game/framework/drag/DragItem_2.h"

#include "engine/ui/canvas.h"

void DragItem_2::reflect(engine::Reflect<DragItem_2>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("Tool_Working_Objects", &DragItem_2::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_2::Tool_Working_Objects_Position)
        .field("isSmoothlyFix", &DragItem_2::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem_2);

void DragItem_2::EnableAgain() {
    // Enabled again by a controller after a drop with the tool: the drop
    // left the element letting pointer rays through, and it could not be
    // picked up again.
    if (dropped_) SetBlocksRaycasts(canvasGroup, true);
    dropped_ = false;
}

void DragItem_2::on_drag(engine::PointerEventData& e) {
    if (!Live()) return;
    if (!FollowAndEnter(e)) return;
    PlaySound(5);
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        engine::Object* parent = object()->parent();
        SetIndex(parent ? parent->sibling_index() : 0);
        dropped_ = true;
        set_enabled(false);
        ReportWithTool(receiver);
    } else {
        DropIntoSlot(Tool_Working_Objects_Position.get(), receiver);
    }
}
