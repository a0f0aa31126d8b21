/*
 * Ends a drag that enters the target in one of two ways: with isSmoothlyFix the item is destroyed
 * and the drop reported with the tool, otherwise the tool is dropped into a slot.
 */
#include "game/framework/DragItem.h"

#include "engine/ui/canvas.h"

void DragItem::reflect(engine::Reflect<DragItem>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("mode_Obj_Pos", &DragItem::mode_Obj_Pos)
        .field("gameManager", &DragItem::gameManager)
        .field("isSmoothlyFix", &DragItem::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem);

void DragItem::FindTargets() {
    // A target set beforehand is kept here, whereas a found "GameManager" replaces whatever
    // gameManager held.
    if (!rect_Img) rect_Img = world().find("rect_Img");
    if (!mode_Obj_Pos) mode_Obj_Pos = world().find("Mode_Obj_Pos");
    if (engine::Object* gm = world().find("GameManager")) gameManager = gm;
}

void DragItem::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    if (!FollowAndEnter(e)) return;
    engine::Object* receiver = gameManager.get();
    if (isSmoothlyFix) {
        PlaySound(1);
        world().destroy(this);
        ReportWithTool(receiver);
    } else {
        PlaySound(5);
        DropIntoSlot(mode_Obj_Pos.get(), receiver);
    }
}
