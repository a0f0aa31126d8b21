/*
 * A two-state switch driven by drag events: isPuriPicked selects which of the two areas is tested,
 * so pick and drop alternate and one event makes at most one change. FindTargets supplies the
 * areas and the receiver that on_drag then works with.
 */
#include "game/framework/drag/DragItem_Spoon.h"

#include "engine/core/supply.h"
#include "engine/ui/canvas.h"

void DragItem_Spoon::reflect(engine::Reflect<DragItem_Spoon>& r) {
    r.inherit<DragItemBase>();
    ReflectFollowing(r);
    r.field("rect_Img_For_Pori_Drop", &DragItem_Spoon::rect_Img_For_Pori_Drop)
        .field("mode_Obj_Pos", &DragItem_Spoon::mode_Obj_Pos)
        .field("gameManager", &DragItem_Spoon::gameManager)
        .field("rectTransform_Drop", &DragItem_Spoon::rectTransform_Drop)
        .field("isPuriPicked", &DragItem_Spoon::isPuriPicked);
}
COOKERY_COMPONENT(DragItem_Spoon);

namespace {
// The find-by-name step parts it reports to.
using Name = engine::SceneObject<DragItem_Spoon>;
const Name kRect_Img{"rect_Img"};
const Name kMode_Obj_Pos{"Mode_Obj_Pos"};
const Name kGameManager{"GameManager"};
}  // namespace

void DragItem_Spoon::FindTargets() {
    if (!rect_Img) rect_Img = world().find(kRect_Img);
    if (!mode_Obj_Pos) mode_Obj_Pos = world().find(kMode_Obj_Pos);
    // A "GameManager" found by name replaces one that was already set, while the two lookups above
    // only fill empty fields.
    if (engine::Object* gm = world().find(kGameManager)) gameManager = gm;
    // Derived anew on each call, so a value set directly on rectTransform_Drop is overwritten.
    rectTransform_Drop = rect_Img_For_Pori_Drop ? rect_Img_For_Pori_Drop->rect_transform() : nullptr;
}

void DragItem_Spoon::on_drag(engine::PointerEventData& e) {
    Follow(rectTransformss.get(), canvas.get(), e.delta);
    bool changed = false;
    // Where the two areas overlap, a spoon inside both picks on one event and lets go on the next.
    if (!isPuriPicked && Entered(object(), rectTransform.get())) {
        isPuriPicked = true;
        changed = true;
    } else if (isPuriPicked && Entered(object(), rectTransform_Drop.get())) {
        isPuriPicked = false;
        changed = true;
    }
    if (!changed) return;
    if (engine::Object* receiver = gameManager.get()) receiver->send_message(object()->name());
}
