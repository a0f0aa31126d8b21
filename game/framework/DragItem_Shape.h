#pragma once
// Like DragItem_0, but a drop with the tool keeps the item active: the
// element stays under the pointer and every further drag event inside the
// target repeats the sound, Index and the message. Receivers of these
// messages must expect them many times per drag.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItem_Shape : public engine::Component,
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
    bool isReached = false;

    static void reflect(engine::Reflect<DragItem_Shape>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

private:
    bool initialised_ = false;
};
