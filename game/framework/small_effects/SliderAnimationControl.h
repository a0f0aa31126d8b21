#pragma once
// Hint flags of a slider's handle: "Pressed" while held, "Normal" on release
// (the flag names can be changed in the scene).
#include <string>
#include <vector>

#include "engine/core/pointer_events.h"
#include "engine/engine.h"

namespace engine {
class Animator;
}

class SliderAnimationControl : public engine::Component,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler {
public:
    engine::Ref<engine::Animator> targetAnimator;
    std::string OnPlayAnimaton = "Pressed";
    std::string OnStopAnimaton = "Normal";
    bool isPressed = false;

    static void reflect(engine::Reflect<SliderAnimationControl>& r);

    // For the scene check: each flag its target animator does not declare.
    std::vector<std::string> scene_problems() const override;

    void on_pointer_down(engine::PointerEventData& e) override;
    void on_pointer_up(engine::PointerEventData& e) override;
};
