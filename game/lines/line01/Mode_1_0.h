#pragma once
// Line 1's bowl: a tool holding three pieces drops them into the bowl, four
// pours, a salt shaker and a mixer follow one after the other. Children 7 to
// 10 fly in with the tools and are never armed. Index-driven: each phase
// takes its tool, pose, slot and layer from `Index`.
#include "game/lines/common/StepController.h"

class Mode_1_0 : public StepController {
public:
    Mode_1_0() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_1_0>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    // Layer 0 holds the three piece slots; layers 1 to 5 fill, 6 is the mixing
    // picture and 7 the finished mixture.
    SceneContract contract() const override {
        return {.tools = 11, .work_poses = 7, .streams = {0, 1, 2, 3, 4}, .layers = 8, .effects = 3,
                .templates = {"Burst"}};
    }
    void start() override;

    COOKERY_PHASES(Mode_1_0,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000),  // pieces into layer 0's slots 2, 1, 0
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),  // pour, draining the tool
                   (Tool_2, engine::Object*), (Tool_22), (Tool_222), (Tool_2222),  // pour, draining the tool
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),  // pour after 1 s
                   (Tool_4, engine::Object*), (Tool_44), (Tool_444), (Tool_4444),  // pour after 1 s
                   (Tool_5, engine::Object*), (Tool_55), (Tool_555), (Tool_5555),  // salt shaker
                   (Tool_6, engine::Object*), (Tool_66), (Tool_666), (Tool_6666),  // mixer
                   (Off_Fill_Imgs))
};
