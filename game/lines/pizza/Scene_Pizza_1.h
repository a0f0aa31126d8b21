#pragma once
// The pizza oven: the door opens (the pizza becomes draggable), the pizza goes
// in, the door closes and the dial turns for 8 s while it bakes, the door
// opens again and the pizza comes out. Two task coins: the pizza in, the
// baking done.
#include "game/lines/common/OvenStep.h"

class Scene_Pizza_1 : public OvenStep {
public:
    static void reflect(engine::Reflect<Scene_Pizza_1>& r) {
        oven_field_set(r);
        reflect_phases(r);
    }
    // Tool 0 the pizza (raw and baked pictures); work pose 1 its place in the
    // oven; the oven's closed door, open door, door button and dial.
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 2, .layers = 4, .templates = {"Burst"}};
    }
    void start() override;

    COOKERY_PHASES(Scene_Pizza_1,
                   (Door_On_Off),                       // one step of the door cycle
                   (Tool_0, engine::Object*),           // the pizza into the oven
                   (Tool_00),                           // in, or baked: task coins, the door free again
                   (Tool_000),                          // 1 s after the last opening: out it comes
                   (Tool_0000))                         // on its slot: step end
};
