#pragma once
// Scene supplies: `out_value` and `up_Value` (world units).
//
// Moves its object by (out_value, up_Value, 0) in world space when it is
// created: a quick way to park something off screen.
#include "engine/engine.h"

class Objects_Out_Screen : public engine::Component {
public:
    float out_value = 10;
    float up_Value = 0;

    static void reflect(engine::Reflect<Objects_Out_Screen>& r);
    void awake() override;
};
