#pragma once
// Line 3, step 5: pressing. The rolled sheet slides under the press; every
// press of the button brings the press down and cuts a piece that rides off
// along the conveyor. The third cut ends the step, with no coins at all
// (neither task nor step coins: so the step is written); later presses still
// cut.
//
// The machine: 0 the body, 1 the wheels. The body: 0 the sheet (child 0
// slides to child 1), 1 the pieces' path (child 0 start, child 1 end), 2 the
// press image.
#include <string>
#include <vector>

#include "game/lines/line03/FactoryStep.h"

class Mode_3_5 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    engine::Ref<engine::Object> short_Dough_Prefab;
    std::vector<std::string> press_Sprites;
    int press_Count = 0;
    engine::Ref<engine::Object> machine_Body;
    engine::Ref<engine::Object> circles;
    engine::Ref<engine::Object> long_Dough;
    engine::Ref<engine::Object> short_Dough_pos;
    engine::Ref<engine::Object> press;
    engine::RoutineHandle current_Coroutine;

    static void reflect(engine::Reflect<Mode_3_5>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_5::machine_Image_Rect)
            .field("next_Btn", &Mode_3_5::next_Btn)
            .field("short_Dough_Prefab", &Mode_3_5::short_Dough_Prefab)
            .field("press_Sprites", &Mode_3_5::press_Sprites)
            .field("press_Count", &Mode_3_5::press_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_5, (Next_Task), (Tool_0))
};
