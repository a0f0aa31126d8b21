/*
 * Passes pointer presses and releases to an animator as bool parameters and keeps isPressed in
 * step. The parameter names are scene data, so scene_problems compares them with what the animator
 * declares and reports each mismatch as text. Without an animator the pointer handlers still
 * update isPressed.
 */
#include "game/framework/small_effects/SliderAnimationControl.h"

#include "engine/animation/animator.h"

void SliderAnimationControl::reflect(engine::Reflect<SliderAnimationControl>& r) {
    r.field("targetAnimator", &SliderAnimationControl::targetAnimator)
        .field("OnPlayAnimaton", &SliderAnimationControl::OnPlayAnimaton)
        .field("OnStopAnimaton", &SliderAnimationControl::OnStopAnimaton)
        .field("isPressed", &SliderAnimationControl::isPressed);
}
COOKERY_COMPONENT(SliderAnimationControl);

// An empty result means no problem was found, which includes having no target animator.
std::vector<std::string> SliderAnimationControl::scene_problems() const {
    std::vector<std::string> out;
    const engine::Animator* a = targetAnimator.get();
    if (!a) return out;  // nothing to set
    // Each name is tested on its own: an animator that declares only "Pressed" gives one entry,
    // for "Normal".
    for (const std::string* flag : {&OnPlayAnimaton, &OnStopAnimaton})
        if (!a->has_parameter(*flag))
            out.push_back(world().active_scene_name() + ": " + object()->path() +
                          " (SliderAnimationControl): the animator on " + a->object()->path() +
                          " declares no parameter \"" + *flag + "\"");
    return out;
}

void SliderAnimationControl::on_pointer_down(engine::PointerEventData&) {
    isPressed = true;
    if (engine::Animator* a = targetAnimator.get()) a->set_bool(OnPlayAnimaton, true);
}

void SliderAnimationControl::on_pointer_up(engine::PointerEventData&) {
    isPressed = false;
    if (engine::Animator* a = targetAnimator.get()) a->set_bool(OnStopAnimaton, true);
}
