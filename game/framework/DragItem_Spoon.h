#pragma once
// The spoon: dragged into the pick area it picks a piece up, dragged on into
// the drop area it lets it go. Each change sends the message named like the
// spoon, without argument, to the "GameManager" object. It stays active.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItem_Spoon : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    engine::Vec3 startPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> rect_Img;
    engine::Ref<engine::Object> rect_Img_For_Pori_Drop;
    engine::Ref<engine::Object> mode_Obj_Pos;
    engine::Ref<engine::Object> gameManager;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransform_Drop;
    engine::Ref<engine::RectTransform> rectTransformss;
    bool isPuriPicked = false;

    static void reflect(engine::Reflect<DragItem_Spoon>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

private:
    bool initialised_ = false;
};
