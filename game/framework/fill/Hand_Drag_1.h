#pragma once
// Scene supplies: see PaintByDragBase; sits on the hand, a raycast-target
// UI object anchored at the centre of its parent, a UI rect.
//
// The rubbing hand without extras: the hand follows the pointer while it is
// dragged and stamps where it goes; it glides back to its place on release.
// When enough cells are painted the picture fades out and the hand goes
// back. It ends no step.
#include "game/framework/fill/PaintByDragBase.h"

class Hand_Drag_1 : public PaintByDragBase {
public:
    Hand_Drag_1() : PaintByDragBase(Style::Hand) {}
    static void reflect(engine::Reflect<Hand_Drag_1>& r);

protected:
    void Completed() override;
};
