#pragma once
// Line 3, step 1: the pot. Four pour buttons fill four bowls, four valves
// drain the bowls into the pot as it rides the conveyor station by station,
// the blender mixes it, and the claw crane carries it away.
//
// Tools: 0 to 3 the pour buttons, 4 to 7 the valves, 8 the blender button.
// Work target children: the bowls (child 0 of each its content). The machine:
// child 0 the pot (children 0 to 3 filled by the valves, the second-to-last
// the blend), child 1 the pot stations (station 4's child 0 where the blender
// works), child 3 the wheels.
#include <string>
#include <vector>

#include "game/lines/line03/FactoryStep.h"

class Mode_3_1 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> blender;
    std::vector<std::string> handleSprites;
    engine::Ref<engine::Object> picker;
    engine::Ref<engine::Object> picker_Pos;
    engine::Ref<engine::Object> picker_Btn;
    std::string picker_Off_Btn_Sprite;
    int toolsBtnCount = 0;
    int potCount = 0;
    engine::Ref<engine::Object> pot;
    engine::Ref<engine::Object> pot_Pos;
    engine::Ref<engine::Object> circles;
    engine::Vec3 blender_Start_Position;
    engine::Ref<engine::Object> picker_Line;
    engine::Ref<engine::Object> picker_Line_Pos;

    static void reflect(engine::Reflect<Mode_3_1>& r) {
        kit_field_set(r)
            .field("machine_Image_Rect", &Mode_3_1::machine_Image_Rect)
            .field("blender", &Mode_3_1::blender)
            .field("handleSprites", &Mode_3_1::handleSprites)
            .field("picker", &Mode_3_1::picker)
            .field("picker_Pos", &Mode_3_1::picker_Pos)
            .field("picker_Btn", &Mode_3_1::picker_Btn)
            .field("picker_Off_Btn_Sprite", &Mode_3_1::picker_Off_Btn_Sprite)
            .field("toolsBtnCount", &Mode_3_1::toolsBtnCount)
            .field("potCount", &Mode_3_1::potCount);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 9, .rest_slots = 4, .work_poses = 8, .streams = {0, 1, 2, 3, 4, 5, 6, 7}, .layers = 4,
                .effects = 3, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_1,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),                        // a pour button
                   (Ready_For_Work_1), (Tool_1), (Tool_11), (Tool_111), (Tool_1111), (Tool_11111),  // a valve
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222), (Off_Fill_Imgs),       // the blender
                   (Picker_Animation), (Tool_3), (Tool_33), (Tool_333), (Tool_3333), (Tool_33333))  // the crane

private:
    engine::Object* bowl_content(int k) const;
};
