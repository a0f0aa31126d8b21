#pragma once
// The drag item of the find-by-name steps: like DragItem_0, but its target,
// slot parent and receiver are the scene objects "rect_Img", "Mode_Obj_Pos"
// and "GameManager" unless the scene sets them, and it never writes Index.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItem : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    engine::Vec3 startPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> rect_Img;
    engine::Ref<engine::Object> mode_Obj_Pos;
    engine::Ref<engine::Object> gameManager;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformss;
    bool isSmoothlyFix = false;

    static void reflect(engine::Reflect<DragItem>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

private:
    bool initialised_ = false;
};
