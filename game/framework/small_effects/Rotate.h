#pragma once
// Scene supplies: nothing needed; `rotationAngle` (degrees per second) and
// `duration` (seconds; 0 or less turns for as long as the object is active).
//
// Spin: every time it is enabled the object turns about its own z axis by
// rotationAngle × frame time each frame while the time turned so far is at
// most `duration`.
#include "engine/engine.h"

class Rotate : public engine::Component {
public:
    float rotationAngle = 90;
    float duration = 3;

    static void reflect(engine::Reflect<Rotate>& r);
    void on_enable() override;

private:
    engine::Routine Turn();
};
