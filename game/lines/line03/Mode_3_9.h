#pragma once
// Line 3, step 9: the overhead line. Each holder of the line has a picker;
// dragging a picker onto a box hooks the box, and the picker reports
// "Move_Picker" with its holder, which then rides 50 units along the line.
// When every holder has moved the step ends. No task coins.
#include "game/lines/line03/FactoryStep.h"

class Mode_3_9 : public FactoryStep {
public:
    engine::Ref<engine::Object> uper_Line;  // each child one holder
    int holder_Count = 0;

    static void reflect(engine::Reflect<Mode_3_9>& r) {
        r.inherit<StepController>();
        r.field("uper_Line", &Mode_3_9::uper_Line)
            .field("particles_system", &StepController::particles_system)
            .field("holder_Count", &Mode_3_9::holder_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst"}};
    }

    COOKERY_PHASES(Mode_3_9, (Move_Picker, engine::Object*))
};
