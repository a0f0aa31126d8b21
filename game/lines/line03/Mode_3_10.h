#pragma once
// Line 3, step 10, the line's last: loading and departure. The truck drives
// up, the four boxes are dragged onto it one by one, the screen fades out
// and in on the truck on the road, and when the road has scrolled by the
// line's completion panel opens.
//
// Tools: 0 the truck (child 3 its load point), 1 to 4 the boxes ("Tool_1" to
// "Tool_4"), 5 the departing truck.
#include "game/lines/line03/FactoryStep.h"

class Mode_3_10 : public FactoryStep {
public:
    engine::Ref<engine::Object> uper_Line;
    engine::Ref<engine::Object> moving_Bg;
    engine::Ref<engine::Object> black_Fade_Img;

    static void reflect(engine::Reflect<Mode_3_10>& r) {
        r.inherit<StepController>();
        r.field("Tools", &StepController::Tools)
            .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
            .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position)
            .field("particles_system", &StepController::particles_system)
            .field("uper_Line", &Mode_3_10::uper_Line)
            .field("moving_Bg", &Mode_3_10::moving_Bg)
            .field("black_Fade_Img", &Mode_3_10::black_Fade_Img);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 6, .rest_slots = 1, .work_poses = 6, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;

    COOKERY_PHASES(Mode_3_10,
                   (Tool_1, engine::Object*), (Tool_11), (Tool_2, engine::Object*), (Tool_22),
                   (Tool_3, engine::Object*), (Tool_33), (Tool_4, engine::Object*), (Tool_44),  // the boxes
                   (Car_Move), (After_Fade), (LevelComplete))                                   // away

private:
    engine::Routine Arrive();
    void truck_stopped();
    engine::Object* load_point() const { return tool(0) ? tool(0)->child(3) : nullptr; }
    void load_box(int k, Phase then_loaded) { stow(tool(k), load_point(), 1, then_loaded); }
    void box_loaded(int k);
};
