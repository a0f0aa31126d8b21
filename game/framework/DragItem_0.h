#pragma once
// The drag item of the step scenes' tools. It moves its UI element with the
// pointer and, on every drag event, tests whether the element's pivot has
// entered the target rectangle. On entering it reports the drop to the step
// controller with a message named like the dragged object: with the tool
// (isSmoothlyFix true: the controller moves it) or snapped into its slot and
// without argument (false). A drag released outside the target sends the
// element back to where it rested when the item was first enabled.
//
// The other drag items (DragItem, DragItem_2, DragItem_Shape, DragItem_Spoon,
// DragItem_1) share the helpers below.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItem_0 : public engine::Component,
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

    static void reflect(engine::Reflect<DragItem_0>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

    // ---- shared by every drag item
    // The element's group settings; one is added when it has none.
    static engine::CanvasGroup* GroupOf(engine::Object* element);
    static void SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& group, bool on);
    // Moves the element by the pointer's motion in canvas units.
    static void Follow(engine::RectTransform* own, engine::Canvas* canvas, engine::Vec2 delta);
    // The entering rule: the element's pivot strictly inside the target's
    // world corners; on the edge is outside.
    static bool Entered(const engine::Object* element, const engine::RectTransform* target);
    // Sets an animation flag to true when the element has an animator.
    static void SetFlag(engine::Object* element, const char* flag);
    // Puts the element at slot i of `slots` (i its sibling index) with the
    // slot's local scale; false (and a warning) when there is no such slot.
    static bool SnapToSlot(engine::Object* element, engine::Object* slots);
    static void PlaySound(int which);  // Sound_1 or Sound_5 when a sound player exists
    static void SetIndex(int index);   // GameManager.Index

private:
    bool initialised_ = false;
};
