#pragma once
// Like DragItem_0, but a drop with the tool stores the sibling index of the
// tool's parent in Index and only disables the item, so that a controller
// can enable it again for a second drag.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItem_2 : public engine::Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    engine::Vec3 startPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> rect_Img;
    engine::Ref<engine::Object> Tool_Working_Objects;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformss;
    bool isSmoothlyFix = false;

    static void reflect(engine::Reflect<DragItem_2>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

private:
    bool live() const { return !is_destroyed() && enabled(); }
    bool initialised_ = false;
    bool dropped_ = false;
};
