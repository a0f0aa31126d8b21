#pragma once
// Line 3, step 2: the flavour. The pot rides under the flavour buttons; each
// press pours that flavour's drops and, 2.5 s later, gives the pot its look
// and stores the flavour ("Mixer_Flavour", -1 until one is poured). Next
// takes the pot on to the oven, the oven button bakes it, and the pot rides
// out.
//
// Tools: the flavour buttons (a button's sibling index is its flavour). The
// machine: 0 the body, 1 the pot (child 0 its look, child 1 where drops land),
// 2 the pot stations, 3 the oven (0 cold, 1 hot, 2 its button), 4 the wheels.
#include <string>
#include <vector>

#include "game/lines/line03/FactoryStep.h"

class Mode_3_2 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    std::vector<std::string> mixerSprites;
    std::vector<engine::Ref<engine::Object>> drop_Prefab;
    engine::Ref<engine::Object> drop_Spawn_Pos;
    int toolsBtnCount = 0;
    int button_Index = -1;
    engine::Ref<engine::Object> machine_Body;
    engine::Ref<engine::Object> pot;
    engine::Ref<engine::Object> pot_Pos;
    engine::Ref<engine::Object> oven;
    engine::Ref<engine::Object> circles;
    engine::Ref<engine::Object> oven_Btn;

    static void reflect(engine::Reflect<Mode_3_2>& r) {
        r.inherit<StepController>();
        r.field("Tools", &StepController::Tools)
            .field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_2::machine_Image_Rect)
            .field("next_Btn", &Mode_3_2::next_Btn)
            .field("mixerSprites", &Mode_3_2::mixerSprites)
            .field("drop_Prefab", &Mode_3_2::drop_Prefab)
            .field("drop_Spawn_Pos", &Mode_3_2::drop_Spawn_Pos)
            .field("toolsBtnCount", &Mode_3_2::toolsBtnCount)
            .field("button_Index", &Mode_3_2::button_Index)
            .method("Set_Tools_Button_Interactable", &Mode_3_2::Set_Tools_Button_Interactable);
        reflect_phases(r);
    }
    // Four flavours.
    SceneContract contract() const override {
        return {.tools = 4, .rest_slots = 0, .work_poses = 0, .work_target = false,
                .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;
    void Set_Tools_Button_Interactable(bool on);

    COOKERY_PHASES(Mode_3_2,
                   (OnButtonClicked),                        // a flavour
                   (Next_Task), (Tool_0), (Tool_00),         // on to the oven
                   (Oven_Btn_Task), (Tool_1), (Tool_11), (Tool_111))  // baked, and out

private:
    engine::Routine Change_Mixer_Img(int flavour);
    engine::Routine Drop_Particles(int flavour);
};
