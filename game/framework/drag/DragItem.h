#pragma once
// The drag item of the find-by-name steps: like DragItem_0, but its target,
// slot parent and receiver are the scene objects "rect_Img", "Mode_Obj_Pos"
// and "GameManager" unless the scene sets them, and it never writes Index.
#include "game/framework/drag/DragItemBase.h"

class DragItem : public DragItemBase {
public:
    engine::Ref<engine::Object> mode_Obj_Pos;
    engine::Ref<engine::Object> gameManager;
    bool isSmoothlyFix = false;

    static void reflect(engine::Reflect<DragItem>& r);

    void on_drag(engine::PointerEventData& e) override;

protected:
    void FindTargets() override;
};
