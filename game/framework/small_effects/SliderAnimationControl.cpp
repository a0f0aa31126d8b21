#include "game/framework/small_effects/SliderAnimationControl.h"

#include "engine/animation/animator.h"

void SliderAnimationControl::reflect(engine::Reflect<SliderAnimationControl>& r) {
    r.field("targetAnimator", &SliderAnimationControl::targetAnimator)
        .field("OnPlayAnimaton", &SliderAnimationControl::OnPlayAnimaton)
        .field("OnStopAnimaton", &SliderAnimationControl::OnStopAnimaton)
        .field("isPressed", &SliderAnimationControl::isPressed);
}
COOKERY_COMPONENT(SliderAnimationControl);

void SliderAnimationControl::on_pointer_down(engine::PointerEventData&) {
    isPressed = true;
    if (engine::Animator* a = targetAnimator.get()) a->set_bool(OnPlayAnimaton, true);
}

void SliderAnimationControl::on_pointer_up(engine::PointerEventData&) {
    isPressed = false;
    if (engine::Animator* a = targetAnimator.get()) a->set_bool(OnStopAnimaton, true);
}
