#pragma once
// Scene supplies: `body`, `tyreLeft` and `tyreRight` (any scene objects).
// Each activation stretches and squashes the body, then spins the tyres.
//
// The cartoon car: every time it is enabled the body stretches to
// (1 + initialStretchAmount, 1 − initialStretchAmount), holds, squashes the
// other way, returns to the scale it had, and then, after
// `start_Rotation_Delaay`, both tyres spin clockwise for `tyreSpinDuration`.
// A missing part is skipped with a warning.
#include "engine/engine.h"

class CartoonCarEffect : public engine::Component {
public:
    engine::Ref<engine::Object> body;
    engine::Ref<engine::Object> tyreLeft;
    engine::Ref<engine::Object> tyreRight;
    float initialStretchAmount = 0.15f;
    float bounceStretchAmount = 0.1f;
    float stretchSpeed = 0.1f;  // seconds of the first stretch
    float holdDelay = 0.15f;
    float bounceDuration = 0.15f;
    float tyreRotationSpeed = 360;  // degrees per second
    float tyreSpinDuration = 4;
    float start_Rotation_Delaay = 0;

    static void reflect(engine::Reflect<CartoonCarEffect>& r);

    void on_enable() override;

private:
    engine::Routine StretchSequence();
    engine::Routine SpinTyres();
    engine::Routine ScaleBody(engine::Vec3 from, engine::Vec3 to, float duration);
};
