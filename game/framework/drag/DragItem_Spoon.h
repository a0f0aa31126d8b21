#pragma once
// The spoon: dragged into the pick area it picks a piece up, dragged on into
// the drop area it lets it go. Each change sends the message named like the
// spoon, without argument, to the "GameManager" object. It stays active.
#include "game/framework/drag/DragItemBase.h"

class DragItem_Spoon : public DragItemBase {
public:
    engine::Ref<engine::Object> rect_Img_For_Pori_Drop;
    engine::Ref<engine::Object> mode_Obj_Pos;
    engine::Ref<engine::Object> gameManager;
    engine::Ref<engine::RectTransform> rectTransform_Drop;
    bool isPuriPicked = false;

    static void reflect(engine::Reflect<DragItem_Spoon>& r);

    void on_drag(engine::PointerEventData& e) override;

protected:
    // The spoon never ends itself and answers every drag event.
    bool Live() const override { return true; }
    void FindTargets() override;
};
