#pragma once
// A drag item that follows the raw pointer and, on entering "rect_Img",
// takes the place, turn and scale of its slot under "Mode_Obj_Pos". It sends
// no message. Released over an object tagged "DropZone" it stays put;
// elsewhere it goes back to where it started.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class CanvasGroup;
}

class DragItem_1 : public engine::Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    engine::Vec3 startPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> rect_Img;
    engine::Ref<engine::Object> mode_Obj_Pos;
    engine::Ref<engine::RectTransform> rectTransform;

    static void reflect(engine::Reflect<DragItem_1>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

private:
    bool initialised_ = false;
};
