#include "game/framework/drag/DragItem.h"

#include "engine/core/supply.h"
#include "engine/ui/canvas.h"

void DragItem::reflect(engine::Reflect<DragItem>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("mode_Obj_Pos", &DragItem::mode_Obj_Pos)
        .field("gameManager", &DragItem::gameManager)
        .field("isSmoothlyFix", &DragItem::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem);

namespace {
// The find-by-name step parts it reports to.
using Name = engine::SceneObject<DragItem>;
const Name kRect_Img{"rect_Img"};
// Only a drop that snaps onto a work pose needs the poses (the step contract checks that).
const Name kMode_Obj_Pos{"Mode_Obj_Pos", engine::Optional{}};
const Name kGameManager{"GameManager"};
}  // namespace

void DragItem::FindTargets() {
    if (!rect_Img) rect_Img = world().find(kRect_Img);
    if (!mode_Obj_Pos) mode_Obj_Pos = world().find(kMode_Obj_Pos);
    if (engine::Object* gm = world().find(kGameManager)) gameManager = gm;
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
