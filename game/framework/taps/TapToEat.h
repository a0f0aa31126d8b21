#pragma once
// Scene supplies: a raycast-target UI picture (this object) and the bite
// template `biteMarkPrefab` (a UI object, anchored at the picture's centre).
//
// The bite-mark picture: each click leaves a bite mark where the pointer is,
// at a random size from 0.3 to 0.5, fading in over `biteFadeDuration`; after
// `maxBites` bites further clicks do nothing. It ends nothing itself; when
// the last bite has faded in it raises `onEaten`, which the scene may bind
// (the pizza topping step binds the step screen's onComplete_level, so Next
// leads on once the pizza is eaten).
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
    engine::SceneEvent onEaten;  // the last bite has faded in

    static void reflect(engine::Reflect<TapToEat>& r);
    void scene_bindings(std::vector<engine::BoundCall>& out) const override {
        engine::add_bound_calls(out, "onEaten", onEaten.bindings, engine::ArgKind::None);
    }

    void on_enable() override;
    void on_pointer_click(engine::PointerEventData& e) override;

private:
    // `last`: the bite that eats the picture up, which raises onEaten once faded in.
    engine::Routine FadeIn(engine::Ref<engine::CanvasGroup> group, bool last);
    bool ready_ = false;
};
