#pragma once
// The pizza mixing step: oil, flour, water, a second powder, a salt shaker
// and a mixer are worked one after the other into the dough bowl.
// Index-driven: each phase takes its tool, pose, slot and layer from `Index`.
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"
#include "game/lines/common/StepController.h"

class Scene_Pizza_0 : public StepController {
public:
    // The first five tools' recipes, which line 9's batter repeats.
    static const Pour kOil, kFlour, kWater, kPowder;
    static const Shake kSalt;

    static void reflect(engine::Reflect<Scene_Pizza_0>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 6, .streams = {0, 1, 2, 3}, .layers = 7, .effects = 3, .templates = {"Burst"}};
    }
    void start() override;

    COOKERY_PHASES(Scene_Pizza_0,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000),  // oil: pour into layer 2
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),  // flour: layer 1, emptying the pack
                   (Tool_2, engine::Object*), (Tool_22), (Tool_222), (Tool_2222),  // water: layer 3
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),  // second powder: layer 1 again
                   (Tool_4, engine::Object*), (Tool_44), (Tool_444), (Tool_4444),  // salt shaker: layer 4
                   (Tool_5, engine::Object*), (Tool_55), (Tool_555), (Tool_5555),  // mixer: the dough (layer 6)
                   (Off_Fill_Imgs))
};
