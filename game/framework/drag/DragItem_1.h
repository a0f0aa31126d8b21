#pragma once
// A drag item that follows the raw pointer and, on entering "rect_Img",
// takes the place, turn and scale of its slot under "Mode_Obj_Pos". It sends
// no message. Released over an object tagged "DropZone" it stays put;
// elsewhere it goes back to where it started.
#include "game/framework/drag/DragItemBase.h"

class DragItem_1 : public DragItemBase {
public:
    engine::Ref<engine::Object> mode_Obj_Pos;

    static void reflect(engine::Reflect<DragItem_1>& r);

    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

protected:
    void FindTargets() override;
};
