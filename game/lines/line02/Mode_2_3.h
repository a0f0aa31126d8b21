#pragma once
// Line 2's oven, the pizza oven's door cycle with two dishes: dish 0 goes in,
// then dish 1, and only then is the door free; both come out after the bake.
// Its finishes are counted in "Temp_Pref": the third ends the line, the
// others bring Next. The oven scenes of steps 3, 4 and 5 carry this
// controller, so a new player's third finish is the line's last step.
#include "game/lines/common/OvenStep.h"

class Mode_2_3 : public OvenStep {
public:
    Mode_2_3() : OvenStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_2_3>& r) {
        oven_field_set(r);
        reflect_phases(r);
    }
    // Work poses 1 and 2 are the dishes' places in the oven.
    SceneContract contract() const override {
        return {.tools = 2, .work_poses = 3, .layers = 4, .templates = {"Burst"}};
    }
    void start() override;

    // The finishes that end the line.
    static constexpr int kFinishes = 3;

    COOKERY_PHASES(Mode_2_3,
                   (Door_On_Off),              // one step of the door cycle
                   (Tool_0, engine::Object*),  // dish 0 into the oven
                   (Tool_11),                  // dish 0 in: dish 1 armed
                   (Tool_1, engine::Object*),  // dish 1 into the oven
                   (Tool_00),                  // only calls Tool_000
                   (Tool_000),                 // dish 1 in, or baked: the door free again
                   (Tool_0000),                // 1 s after the last opening: dish 0 out
                   (Tool_111),                 // dish 0 on its slot: dish 1 out
                   (Tool_1111))                // dish 1 on its slot: the finish
};
