#pragma once
// The pizza mixing step: oil, flour, water, a second powder, a salt shaker
// and a mixer are worked one after the other into the dough bowl.
// Index-driven: each phase takes its tool, pose, slot and layer from `Index`.
#include "game/lines/common/StepController.h"

class Scene_Pizza_0 : public StepController {
public:
    static void reflect(engine::Reflect<Scene_Pizza_0>& r);

    void start() override;

    // Tool 0, oil: pour into layer 2.
    void Tool_0(engine::Object* tool);
    void Tool_00();
    void Tool_000();
    void Tool_0000();
    // Tool 1, flour: pour into layer 1, emptying the pack.
    void Tool_1(engine::Object* tool);
    void Tool_11();
    void Tool_111();
    void Tool_1111();
    // Tool 2, water: pour into layer 3.
    void Tool_2(engine::Object* tool);
    void Tool_22();
    void Tool_222();
    void Tool_2222();
    // Tool 3, second powder: pour into layer 1 again.
    void Tool_3(engine::Object* tool);
    void Tool_33();
    void Tool_333();
    void Tool_3333();
    // Tool 4, salt shaker: shake into layer 4.
    void Tool_4(engine::Object* tool);
    void Tool_44();
    void Tool_444();
    void Tool_4444();
    // Tool 5, mixer: mix the bowl into the dough (layer 6).
    void Tool_5(engine::Object* tool);
    void Tool_55();
    void Tool_555();
    void Tool_5555();
    void Off_Fill_Imgs();
};
