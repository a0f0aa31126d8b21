#pragma once
// Scene supplies: nothing; put it on a hint (a pointing hand) that bobs.
//
// Hint bob: every time it is enabled the object bobs its local y up by
// `moveAmount` and back, `moveDuration` each way, without end; disabled, it
// stops and goes back to where the bob began, so the bob never drifts.
#include "engine/engine.h"
#include "engine/tween/tween.h"

class Hand_Indicator : public engine::Component {
public:
    float moveAmount = 20;
    float moveDuration = 0.5f;
    engine::Vec3 originalPos;
    engine::tween::Handle moveTween;

    static void reflect(engine::Reflect<Hand_Indicator>& r);
    void on_enable() override;
    void on_disable() override;
};
