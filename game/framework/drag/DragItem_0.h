#pragma once
// The drag item of the step scenes' tools. It moves its UI element with the
// pointer and, on every drag event, tests whether the element's pivot has
// entered the target rectangle. On entering it reports the drop to the step
// controller with a message named like the dragged object: with the tool
// (isSmoothlyFix true: the controller moves it) or snapped into its slot and
// without argument (false). A drag released outside the target sends the
// element back to where it rested when the item was first enabled.
//
// The shared fields and helpers are in DragItemBase.
#include "game/framework/drag/DragItemBase.h"

class DragItem_0 : public DragItemBase {
public:
    engine::Ref<engine::Object> Tool_Working_Objects;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;
    bool isSmoothlyFix = false;

    static void reflect(engine::Reflect<DragItem_0>& r);

    void on_drag(engine::PointerEventData& e) override;
};
