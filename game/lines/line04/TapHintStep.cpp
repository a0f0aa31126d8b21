/*
 * Keeps at most one idle wait running per step, and handles button listeners and delayed animation
 * flags for the tapping steps.
 */
#include "game/lines/line04/TapHintStep.h"

#include "engine/ui/button.h"

void TapHintStep::restart_idle_hint() {
    stop_idle_hint();
    cornReappearCoroutine = start_routine(ReactivateIfIdle());
}

void TapHintStep::stop_idle_hint() {
    if (cornReappearCoroutine) stop_routine(cornReappearCoroutine);
    cornReappearCoroutine = {};
}

// Shows the hint once and ends, so another wait needs restart_idle_hint().
engine::Routine TapHintStep::ReactivateIfIdle() {
    co_await engine::wait_seconds(kIdleSeconds);
    show(tap_hint(), true);
}

void TapHintStep::clear_clicks(engine::Object* button) {
    if (auto* b = button ? button->get_component<engine::Button>() : nullptr) b->onClick.remove_all_listeners();
}

void TapHintStep::set_flag_after(engine::Object* o, const engine::ParameterName<StepController>& flag,
                                 float seconds) {
    // The flag is held by address through the wait, so it must outlive it; a temporary would
    // dangle.
    if (o) start_routine(flag_later(engine::Ref<engine::Object>(o), &flag, seconds));
}

engine::Routine TapHintStep::flag_later(engine::Ref<engine::Object> o, const engine::ParameterName<StepController>* flag,
                                        float seconds) {
    co_await engine::wait_seconds(seconds);
    set_flag(o.get(), *flag);
}
