#pragma once
// What every drag item of the step scenes has in common: the handler
// interfaces, the resting place and group settings taken on the first
// enable, the target rectangle (rect_Img) and the begin/end-drag routine of
// the pointer-following items. Each drag item derives from this class only,
// never from another drag item, so that looking an item up by its own type
// finds that item alone.
//
// The pointer-following items (all but DragItem_1) also reflect `canvas` and
// `rectTransformss` through ReflectFollowing.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class DragItemBase : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    engine::Vec3 startPosition;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> rect_Img;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformss;

    // startPosition, canvasGroup, rect_Img and rectTransform.
    static void reflect(engine::Reflect<DragItemBase>& r);

    // First enable: the resting place, the group settings, the canvas and
    // own rect, the item's own targets (FindTargets), then the target rect.
    // Later enables only call EnableAgain.
    void on_enable() override;
    // Stops the element blocking pointer rays and sets "Normal".
    void on_begin_drag(engine::PointerEventData& e) override;
    // Blocks pointer rays again, goes back to the resting place, sets "Pressed".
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
    static void SetFlag(engine::Object* element, const engine::ParameterName<DragItemBase>& flag);
    static void SetFlag(engine::Object* element, const char* flag) = delete;  // a flag is a declared constant
    // The hint flags of a drag item's animator (set, never cleared).
    static const engine::ParameterName<DragItemBase> kPressed;
    static const engine::ParameterName<DragItemBase> kNormal;
    // Puts the element at slot i of `slots` (i its sibling index) with the
    // slot's local scale; false (and a warning) when there is no such slot.
    static bool SnapToSlot(engine::Object* element, engine::Object* slots);
    static void PlaySound(int which);  // Sound_1 or Sound_5 when a sound player exists
    static void SetIndex(int index);   // GameManager.Index

protected:
    template <class T>
    static void ReflectFollowing(engine::Reflect<T>& r) {
        r.field("canvas", &DragItemBase::canvas).field("rectTransformss", &DragItemBase::rectTransformss);
    }

    // Whether the drag handlers act; by default while the item lives.
    virtual bool Live() const { return !is_destroyed(); }
    // Fills in the item's own targets on the first enable, before the
    // target rect is taken from rect_Img.
    virtual void FindTargets() {}
    virtual void EnableAgain() {}

    // Follows the pointer's motion; true when the element is now inside the target.
    bool FollowAndEnter(const engine::PointerEventData& e);
    // The drop without the tool: snapped into its slot, the item gone, the
    // receiver told by the element's name without argument.
    void DropIntoSlot(engine::Object* slots, engine::Object* receiver);
    // The message named like the element, with the element as argument.
    void ReportWithTool(engine::Object* receiver);

private:
    bool initialised_ = false;
};
