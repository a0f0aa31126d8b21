/*
 * Carries a piece between two areas by switching isPuriPicked during a drag and telling the
 * receiver about each switch. The flag decides which area counts: the pick area while it is false,
 * the drop area while it is true. A release returns the spoon but keeps the flag, so a piece
 * picked in one drag can be dropped in the next.
 */
#include "game/framework/DragItem_Spoon.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/DragItem_0.h"

void DragItem_Spoon::reflect(engine::Reflect<DragItem_Spoon>& r) {
    r.field("startPosition", &DragItem_Spoon::startPosition)
        .field("canvasGroup", &DragItem_Spoon::canvasGroup)
        .field("rect_Img", &DragItem_Spoon::rect_Img)
        .field("rect_Img_For_Pori_Drop", &DragItem_Spoon::rect_Img_For_Pori_Drop)
        .field("mode_Obj_Pos", &DragItem_Spoon::mode_Obj_Pos)
        .field("gameManager", &DragItem_Spoon::gameManager)
        .field("canvas", &DragItem_Spoon::canvas)
        .field("rectTransform", &DragItem_Spoon::rectTransform)
        .field("rectTransform_Drop", &DragItem_Spoon::rectTransform_Drop)
        .field("rectTransformss", &DragItem_Spoon::rectTransformss)
        .field("isPuriPicked", &DragItem_Spoon::isPuriPicked);
}
COOKERY_COMPONENT(DragItem_Spoon);

void DragItem_Spoon::on_enable() {
    if (initialised_) return;
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = DragItem_0::GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    // The two scene references are kept when set, while a found "GameManager" replaces the one
    // from the scene.
    if (!rect_Img) rect_Img = world().find("rect_Img");
    if (!mode_Obj_Pos) mode_Obj_Pos = world().find("Mode_Obj_Pos");
    if (engine::Object* gm = world().find("GameManager")) gameManager = gm;
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
    // Without a drop area this is null and Entered stays false, so a picked piece is not let go
    // here.
    rectTransform_Drop = rect_Img_For_Pori_Drop ? rect_Img_For_Pori_Drop->rect_transform() : nullptr;
    rectTransformss = object()->rect_transform();
}

void DragItem_Spoon::on_begin_drag(engine::PointerEventData&) {
    DragItem_0::SetBlocksRaycasts(canvasGroup, false);
    DragItem_0::SetFlag(object(), "Normal");
}

void DragItem_Spoon::on_drag(engine::PointerEventData& e) {
    DragItem_0::Follow(rectTransformss.get(), canvas.get(), e.delta);
    bool changed = false;
    if (!isPuriPicked && DragItem_0::Entered(object(), rectTransform.get())) {
        isPuriPicked = true;
        // At most one switch happens per event. If the areas overlap and the spoon stays in both,
        // the state alternates: the first event picks, the second drops, the third picks again.
        changed = true;
    } else if (isPuriPicked && DragItem_0::Entered(object(), rectTransform_Drop.get())) {
        isPuriPicked = false;
        changed = true;
    }
    if (!changed) return;
    // The message is the same for picking and dropping and carries no argument. The flag has
    // already changed, so a receiver can read isPuriPicked to tell them apart.
    if (engine::Object* receiver = gameManager.get()) receiver->send_message(object()->name());
}

void DragItem_Spoon::on_end_drag(engine::PointerEventData&) {
    DragItem_0::SetBlocksRaycasts(canvasGroup, true);
    object()->set_position(startPosition);
    DragItem_0::SetFlag(object(), "Pressed");
}
