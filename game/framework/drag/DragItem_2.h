#pragma once
// Like DragItem_0, but a drop with the tool stores the sibling index of the
// tool's parent in Index and only disables the item, so that a controller
// can enable it again for a second drag.
#include "game/framework/drag/DragItemBase.h"

class DragItem_2 : public DragItemBase {
public:
    engine::Ref<engine::Object> Tool_Working_Objects;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;
    bool isSmoothlyFix = false;

    static void reflect(engine::Reflect<DragItem_2>& r);

    void on_drag(engine::PointerEventData& e) override;

protected:
    // A disabled item ignores drag events too.
    bool Live() const override { return !is_destroyed() && enabled(); }
    void EnableAgain() override;

private:
    bool dropped_ = false;
};
