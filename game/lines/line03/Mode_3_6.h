#pragma once
// Line 3, step 6: shape, sprinkle and pack. The piece of dough rides under
// the press; each shape button stamps its shape (the last one pressed shows);
// Next takes it on under the sprinkle dispenser, where each sprinkle button
// turns the dispenser and sprinkles; the packing button packs it and it
// rides out. Opening the step starts a new box for the next step
// ("Packed_Shape" = 0).
//
// The machine: 0 the rack (its Sprite_Swapper), 1 the piece of dough, 2 the
// stations, 3 the shapes (child 0 a layer per shape, child 1 a layer per
// sprinkle, child 2 the packed look), 4 the press image; child 6's child 0
// the dispenser (its child 0 turns, its child 2 holds a particle system per
// sprinkle); child 7's child 1 the wheels.
#include <string>
#include <vector>

#include "game/lines/line03/FactoryStep.h"

class Mode_3_6 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    engine::Ref<engine::Object> packing_Btn;
    engine::Ref<engine::Object> shpes_Btns;
    engine::Ref<engine::Object> sprinkles_Btns;
    std::vector<std::string> press_Sprites;
    int toolsBtnCount = 0;
    int sprinkle_Btn_Count = 0;
    engine::Ref<engine::Object> machine_Rack;
    engine::Ref<engine::Object> short_Dough;
    engine::Ref<engine::Object> short_Dough_Pos;
    engine::Ref<engine::Object> shapes;
    engine::Ref<engine::Object> press;
    engine::Ref<engine::Object> circle_Rotate_Body;
    engine::Ref<engine::Object> circles;
    int button_Index = -1;
    int Sprinkle_Button_Index = -1;
    int shape_Previous_Index = -1;
    int last_Sprinkle_Index = -1;
    engine::RoutineHandle current_Coroutine;
    engine::RoutineHandle sprinkle_Current_Coroutine;

    static void reflect(engine::Reflect<Mode_3_6>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_6::machine_Image_Rect)
            .field("next_Btn", &Mode_3_6::next_Btn)
            .field("packing_Btn", &Mode_3_6::packing_Btn)
            .field("shpes_Btns", &Mode_3_6::shpes_Btns)
            .field("sprinkles_Btns", &Mode_3_6::sprinkles_Btns)
            .field("press_Sprites", &Mode_3_6::press_Sprites)
            .field("toolsBtnCount", &Mode_3_6::toolsBtnCount)
            .field("sprinkle_Btn_Count", &Mode_3_6::sprinkle_Btn_Count)
            .method("Set_Shpes_Button_Interactable", &Mode_3_6::Set_Shpes_Button_Interactable)
            .method("Set_Sprinles_Button_Interactable", &Mode_3_6::Set_Sprinles_Button_Interactable);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;
    void Set_Shpes_Button_Interactable(bool on);
    void Set_Sprinles_Button_Interactable(bool on);

    COOKERY_PHASES(Mode_3_6,
                   (OnShapeButtonClicked), (Tool_0, int), (Next_Task), (Tool_00),  // the shape
                   (OnSprinkleButtonClicked),                                       // the sprinkles
                   (Packing_Btn_Task), (Tool_1), (Tool_11), (Tool_111))             // packed, and out

private:
    engine::Routine Change_Sprinkle_Img(int sprinkle);
    static void set_row_interactable(engine::Object* row, bool on);
    void listen_to_row(engine::Object* row, Phase handler);
    // Shows layer `shown` of `layers` and hides the one shown before (`previous`).
    void swap_layer(engine::Object* layers, int shown, int& previous);
};
