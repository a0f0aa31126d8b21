#pragma once
// The oven door cycle of the pizza oven step, the model of the ovens of
// lines 1, 2 and 9. The work target's children: 0 the closed door, 1 the
// open door, 2 the door button (its child 0 the hint), 3 the dial.
//
//   void Scene_Pizza_1::start() { gather_tools(); fly_in(oven_fly_in, nullptr); bind_door(&Self::Door_On_Off); }
//   void Scene_Pizza_1::Door_On_Off() { press_door_baking({.baked = &Self::Tool_00, .last_opening = &Self::Tool_000}); }
#include "game/lines/common/StepController.h"

class OvenStep : public StepController {
public:
    bool isDoorOpened = false;  // the door is shown open
    int doorCount = 0;          // 0 until the door has been opened once, then 1

    using StepController::StepController;

    // The kit field set with isDoorOpened and doorCount.
    template <class T>
    static engine::Reflect<T>& oven_field_set(engine::Reflect<T>& r) {
        return kit_field_set(r)
            .field("isDoorOpened", &OvenStep::isDoorOpened)
            .field("doorCount", &OvenStep::doorCount);
    }

    enum class DoorPress { Closed, FirstOpening, LastOpening };
    struct DoorCycle {
        Phase baked;                                         // the dial's stop after the door closes
        Phase first_opening = &StepController::Ready_For_Work;
        Phase last_opening;                                  // called `last_delay` s after the last opening
        float last_delay = 1;
    };

    // The ovens' fly-in: tool i moves i + 1 s (the last tool 1 s) after i s,
    // OutQuad; nothing is armed by it (the door's first opening arms).
    static FlyIn oven_fly_in(int i, int n);

    engine::Object* door_button() const { return target_child(2); }
    engine::Object* dial() const { return target_child(3); }

protected:
    // First enabled: the door's hint shown, `door_on_off` its click listener.
    void bind_door(Phase door_on_off);
    // One press of the door: Sound_7, then
    // - shown open: Sound_6, the door closes and the dial turns (world) to
    //   (0, 0, 180) in 8 s, whose completion calls `baked` (the caller starts
    //   the dish's fades: bake());
    // - shown closed the first time: the door opens, doorCount 1, `first_opening`;
    // - shown closed later: the door opens and `last_opening` follows after `last_delay` s.
    DoorPress press_door(const DoorCycle& c);
    // press_door, and when the press closes the door the dish bakes: its raw
    // picture (child 0) and its baked one (child 1), as bake() does.
    DoorPress press_door_baking(const DoorCycle& c, int dish = 0);
    // Open or closed: the pictures and isDoorOpened; the button locked and its hint hidden.
    void set_door(bool open);
    // The button usable again, its hint shown.
    void free_door();
    // The raw picture fades to alpha 0 in 10 s, the baked one to alpha 1 in 8 s.
    void bake(engine::Object* raw, engine::Object* baked);
    // The dish into the oven: its animator off, a move (world) to the place's
    // position and a scale to its local scale, 1 s each; the scale's completion calls `then`.
    void into_oven(engine::Object* dish, engine::Object* place, Phase then);
    // The take-out: the dish scales to 1 in `scale_seconds` and moves (world)
    // to `slot` in 1 s after `delay`, OutQuad; the move's completion calls `then`.
    void take_out(engine::Object* dish, engine::Object* slot, Phase then, float scale_seconds = 1, float delay = 2);

private:
    engine::Object* target_child(int i) const {
        engine::Object* t = work_target();
        return t ? t->child(static_cast<std::size_t>(i)) : nullptr;
    }
};
