#pragma once
// What line 4's tapping steps (the corn sheller, the popcorn buckets) share:
// the tap hint that comes back after 2 s without a tap, and buttons whose
// run-time click listeners the step adds and takes away itself.
//
// The waiting sequence (ReactivateIfIdle) is kept by its handle in
// `cornReappearCoroutine`: restart_idle_hint() stops a running one before it
// starts the next, stop_idle_hint() stops it when an item's tapping is done,
// so the hint does not come back after the last tap of a cob or bucket.
#include <functional>

#include "game/lines/common/StepController.h"

class TapHintStep : public StepController {
public:
    engine::RoutineHandle cornReappearCoroutine;

    // Seconds without a tap before the hint shows again.
    static constexpr float kIdleSeconds = 2;

protected:
    using StepController::StepController;

    // The object shown as the tap hint.
    virtual engine::Object* tap_hint() const = 0;

    void restart_idle_hint();
    void stop_idle_hint();

    // Adds a run-time click listener to the button (nothing without one);
    // it runs while this step lives.
    template <class T>
    void on_click(engine::Object* button, void (T::*handler)(engine::Object*), engine::Object* arg) {
        engine::Ref<engine::Object> carried(arg);
        add_click_listener(button, [handler, carried](StepController& c) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*handler)(carried.get());
        });
    }
    void on_click(engine::Object* button, Phase handler) {
        add_click_listener(button, [handler](StepController& c) { handler.run(c); });
    }
    // Removes every run-time listener of the button (those of the scene stay).
    static void clear_clicks(engine::Object* button);

    // Sets an animation flag `seconds` from now, where the object has an animator.
    void set_flag_after(engine::Object* o, const engine::ParameterName<StepController>& flag, float seconds);
    void set_flag_after(engine::Object* o, const char* flag, float seconds) = delete;

private:
    engine::Routine ReactivateIfIdle();
    engine::Routine flag_later(engine::Ref<engine::Object> o, const engine::ParameterName<StepController>* flag,
                               float seconds);
};
