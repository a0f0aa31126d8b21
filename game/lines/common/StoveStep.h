#pragma once
// The stove knob, the opener button of line 2's pot step and line 10's stove
// and frying steps: the tools fly in, but only the knob's first press arms
// tool 0. `stove_Btn` is a button with an animator whose child 0 is the
// press hint; `fire_Img` the flame, hidden at start.
//
//   void Mode_10_4::start() { gather_tools(); fly_in(FlyIn::line_up, nullptr); bind_stove(&Self::Stove_On_Off); }
//   void Mode_10_4::Stove_On_Off() { press_stove(); }
#include "game/lines/common/StepController.h"

class StoveStep : public StepController {
public:
    engine::Ref<engine::Object> stove_Btn;
    engine::Ref<engine::Object> fire_Img;
    bool is_Stove_On = false;

    using StepController::StepController;

    // The knob's fields (the field set comes separately).
    template <class T>
    static engine::Reflect<T>& stove_fields(engine::Reflect<T>& r) {
        return r.field("stove_Btn", &StoveStep::stove_Btn)
            .field("fire_Img", &StoveStep::fire_Img)
            .field("is_Stove_On", &StoveStep::is_Stove_On);
    }

protected:
    // First enabled: the knob's "Pressed" hint and `stove_on_off` as its
    // click listener (nullptr where the scene binds the click itself).
    void bind_stove(Phase stove_on_off);
    // One press of the knob. The first: is_Stove_On, "Normal" on the knob,
    // its hint hidden, Sound_7, its run-time listeners removed, the knob
    // `sibling_shift` places earlier among its siblings and turned (world) to
    // (0, 0, 0) in 1.5 s; then the flame shows, Ready_For_Work arms tool 0
    // and a task burst appears at the work target. A press while the stove is
    // on turns the knob to (0, 0, 90) in 1.5 s and then hides the flame.
    void press_stove(int sibling_shift = 3);
};
