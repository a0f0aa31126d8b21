#pragma once
// Scene supplies: `RotateEffectZ` (degrees) and, if wanted, other swings.
//
// Jelly wobble: when first enabled the object swings without end, `time`
// seconds each way, its scale by (ScaleEffectX, ScaleEffectY) with an
// InOutBounce ease and its world z angle by RotateEffectZ with an InOutBack
// ease (hash-table tweens, ping-pong).
#include "engine/engine.h"

class JallyEffect : public engine::Component {
public:
    float time = 3;
    float ScaleEffectX = -0.15f;
    float ScaleEffectY = 0.2f;
    float RotateEffectZ = 0;

    static void reflect(engine::Reflect<JallyEffect>& r);
    void on_enable() override;

private:
    bool ready_ = false;
};
