#pragma once
// Line 3, step 4: rolling. The dough ball rides under the roller; Next starts
// the roller (a tween animation set up in the scene), the ball shrinks while
// the rolled sheet slides out, and the step ends. No task coins.
//
// The machine: 0 the body, 1 the wheels. The body: 0 the dough ball, 1 its
// stations, 2 the roller, 3 the rolled sheet (its child 0 slides in).
#include "game/lines/line03/FactoryStep.h"

class Mode_3_4 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    engine::Ref<engine::Object> machine_Body;
    engine::Ref<engine::Object> circles;
    engine::Ref<engine::Object> dough;
    engine::Ref<engine::Object> dough_Pos;
    engine::Ref<engine::Object> roller;
    engine::Ref<engine::Object> long_Dough;

    static void reflect(engine::Reflect<Mode_3_4>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_4::machine_Image_Rect)
            .field("next_Btn", &Mode_3_4::next_Btn);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_4, (Next_Task), (Tool_0), (Tool_00), (Tool_000))
};
