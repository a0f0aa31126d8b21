#include "game/framework/DragItem.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/DragItem_0.h"

void DragItem::reflect(engine::Reflect<DragItem>& r) {
    r.field("startPosition", &DragItem::startPosition)
        .field("canvasGroup", &DragItem::canvasGroup)
        .field("rect_Img", &DragItem::rect_Img)
        .field("mode_Obj_Pos", &DragItem::mode_Obj_Pos)
        .field("gameManager", &DragItem::gameManager)
        .field("canvas", &DragItem::canvas)
        .field("rectTransform", &DragItem::rectTransform)
        .field("rectTransformss", &DragItem::rectTransformss)
        .field("isSmoothlyFix", &DragItem::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem);

void DragItem::on_enable() {
    if (initialised_) return;
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = DragItem_0::GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    if (!rect_Img) rect_Img = world().find("rect_Img");
    if (!mode_Obj_Pos) mode_Obj_Pos = world().find("Mode_Obj_Pos");
    if (engine::Object* gm = world().find("GameManager")) gameManager = gm;
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
    rectTransformss = object()->rect_transform();
}

void DragItem::on_begin_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, false);
    DragItem_0::SetFlag(object(), "Normal");
}

void DragItem::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    DragItem_0::Follow(rectTransformss.get(), canvas.get(), e.delta);
    if (!DragItem_0::Entered(object(), rectTransform.get())) return;
    engine::Object* tool = object();
    engine::Object* receiver = gameManager.get();
    if (isSmoothlyFix) {
        DragItem_0::PlaySound(1);
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name(), tool);
    } else {
        DragItem_0::PlaySound(5);
        DragItem_0::SnapToSlot(tool, mode_Obj_Pos.get());
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name());
    }
}

void DragItem::on_end_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    DragItem_0::SetBlocksRaycasts(canvasGroup, true);
    object()->set_position(startPosition);
    DragItem_0::SetFlag(object(), "Pressed");
}
