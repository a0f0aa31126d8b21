#pragma once
// Line 1's rubbing step: one tool comes onto the shelf; the scene's rubbing
// hand (Hand_Drag) does the work, pays the step coins and brings Next.
#include "game/lines/common/StepController.h"

class Mode_1_1 : public StepController {
public:
    Mode_1_1() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_1_1>& r) {
        r.inherit<StepController>();
        r.field("Tools", &StepController::Tools)
            .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
            .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position);
    }
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 0, .work_target = false, .effects = 0};
    }
    void start() override;
};
