#pragma once
// Scene supplies: a UI object (its RectTransform) resting where the box
// belongs. Each activation wobbles the box `boxDropStartY` above that place
// and drops it in.
//
// The box entry: every time it is enabled the box appears above its resting
// place, wobbles for `boxShakeDuration`, then drops in over `boxDropDuration`
// on a smoothstep and ends exactly at its place, unrotated.
#include "engine/engine.h"

class Box_Entry_Animation : public engine::Component {
public:
    float boxDropStartY = 600;
    float boxDropDuration = 1;
    float boxShakeDuration = 0.4f;
    engine::Ref<engine::RectTransform> boxRect;
    engine::Vec2 originalPos;

    static void reflect(engine::Reflect<Box_Entry_Animation>& r);

    void awake() override;
    void on_enable() override;

private:
    engine::Routine Enter();
};
