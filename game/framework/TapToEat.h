#pragma once
// Scene supplies: a raycast-target UI picture (this object) and the bite
// template `biteMarkPrefab` (a UI object, anchored at the picture's centre).
//
// The bite-mark picture: each click leaves a bite mark where the pointer is,
// at a random size from 0.3 to 0.5, fading in over `biteFadeDuration`; after
// `maxBites` bites further clicks do nothing. It ends nothing.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"

class TapToEat : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Ref<engine::Object> biteMarkPrefab;
    int maxBites = 5;
    float biteFadeDuration = 0.5f;
    int currentBites = 0;
    engine::Ref<engine::RectTransform> pizzaRect;

    static void reflect(engine::Reflect<TapToEat>& r);

    void on_enable() override;
    void on_pointer_click(engine::PointerEventData& e) override;

private:
    engine::Routine FadeIn(engine::Ref<engine::CanvasGroup> group);
    bool ready_ = false;
};
