#pragma once
// Like DragItem_0, but a drop with the tool keeps the item active: the
// element stays under the pointer and every further drag event inside the
// target repeats the sound, Index and the message. Receivers of these
// messages must expect them many times per drag.
#include "game/framework/drag/DragItemBase.h"

class DragItem_Shape : public DragItemBase {
public:
    engine::Ref<engine::Object> Tool_Working_Objects;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;
    bool isSmoothlyFix = false;
    bool isReached = false;

    static void reflect(engine::Reflect<DragItem_Shape>& r);

    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;
};
