#pragma once
// Scene supplies: see PaintByDragBase; sits on the raycast-target picture.
// Give the slider a maximum of the cells it should count.
//
// Paint by rubbing, counted: as Color_Effect, but the slider takes the raw
// painted count, and completion only writes a debug line (no fade).
#include "game/framework/fill/PaintByDragBase.h"

class Color_Effect_1 : public PaintByDragBase {
public:
    Color_Effect_1() : PaintByDragBase(Style::Pointer) {}
    static void reflect(engine::Reflect<Color_Effect_1>& r);

protected:
    float SliderValue(int painted) const override { return static_cast<float>(painted); }
    void Completed() override;
};
