#pragma once
// Line 1's oven, the pizza oven's door cycle with three differences: the
// dish's arrival and the end of baking pay nothing, the take-out burst is
// turned, and the dish's landing ends the line (the completion panel).
#include "game/lines/common/OvenStep.h"

class Mode_1_2 : public OvenStep {
public:
    Mode_1_2() : OvenStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_1_2>& r) {
        oven_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 2, .layers = 4, .templates = {"Burst"}};
    }
    void start() override;

    COOKERY_PHASES(Mode_1_2,
                   (Door_On_Off),              // one step of the door cycle
                   (Tool_0, engine::Object*),  // the dish into the oven
                   (Tool_00),                  // in, or baked: the door free again
                   (Tool_000),                 // 1 s after the last opening: out it comes
                   (Tool_0000))                // on its slot: line end
};
