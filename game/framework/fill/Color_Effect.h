#pragma once
// Scene supplies: see PaintByDragBase; sits on the raycast-target picture
// and takes `transitionDuration` (the closing fade) from the scene.
//
// Paint by rubbing: every press and drag over the uncoloured picture stamps
// the brush on a cell not painted yet; the slider shows the count / 100 and
// the text the count. When enough cells are painted the picture fades out.
// It ends no step.
#include "game/framework/fill/PaintByDragBase.h"

class Color_Effect : public PaintByDragBase {
public:
    Color_Effect() : PaintByDragBase(Style::Pointer) { transitionDuration = 0; }
    static void reflect(engine::Reflect<Color_Effect>& r);

protected:
    void Completed() override;
};
