#pragma once
// The pizza topping step: thirteen buttons switch toppings on and off the
// pizza; the fifth topping switched on slides the eat button in, and pressing
// it hands the pizza to the eat object (scene data: a bite-mark picture or a
// tapper). No coins and no step end of its own; the home button leaves.
#include "game/lines/common/ToppingStep.h"

class Scene_Pizza_3 : public ToppingStep {
public:
    static void reflect(engine::Reflect<Scene_Pizza_3>& r) {
        topping_field_set(r).field("Bowl_Image_Rect", &StepController::Bowl_Image_Rect);
        reflect_phases(r);
    }
    // Tool 0 is the pizza; Bowl_Image_Rect holds one topping layer per button,
    // named like it.
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 0, .layers = 13, .effects = 1, .templates = {"Burst"}};
    }
    void start() override;

    COOKERY_PHASES(Scene_Pizza_3,
                   (OnButtonClick),  // a topping button: its layers on or off
                   // Chains the pizza scene never arms; a scene that binds them gets them.
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111), (Set_Animation_Off),
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222),
                   (Tool_3), (Tool_33), (Tool_333), (Tool_3333))

private:
    // Tool n turns (local) to the z angle of work pose `pose` in 1 s, then `next`.
    void tilt(int n, int pose, Phase next);
};
