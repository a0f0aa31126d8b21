#pragma once
// Line 3, step 8: stamping. The box rides under the stamp four times; each
// press of the stamp button stamps the spot in turn and pays a task coin;
// the fourth sends the box off on a long ride and ends the step.
//
// The machine: 0 the body (the machine carries the Sprite_Swapper). The
// body: 0 the box (children 0 to 3 its spots), 1 the stations 0 to 4, 2 the
// stamp image, 4 the wheels.
#include <string>
#include <vector>

#include "game/lines/line03/FactoryStep.h"

class Mode_3_8 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    std::vector<std::string> box_Sprites;
    std::vector<std::string> press_Sprites;
    int press_Count = 0;
    engine::Ref<engine::Object> machine_Body;
    engine::Ref<engine::Object> box;
    engine::Ref<engine::Object> box_pos;
    engine::Ref<engine::Object> machine_Rect;
    engine::Ref<engine::Object> circles;
    engine::RoutineHandle current_Coroutine;

    static void reflect(engine::Reflect<Mode_3_8>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_8::machine_Image_Rect)
            .field("next_Btn", &Mode_3_8::next_Btn)
            .field("box_Sprites", &Mode_3_8::box_Sprites)
            .field("press_Sprites", &Mode_3_8::press_Sprites)
            .field("press_Count", &Mode_3_8::press_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_8, (Next_Task), (Tool_0))

private:
    engine::Routine Start_Press();
};
