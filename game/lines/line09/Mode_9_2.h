#pragma once
// Line 9's oven: the pizza oven's door cycle with the filled tray, whose six
// cells bake from their raw look (their own picture) to their baked look
// (child 0); the take-out pays a coin too.
#include "game/lines/common/OvenStep.h"

class Mode_9_2 : public OvenStep {
public:
    Mode_9_2() : OvenStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_9_2>& r) {
        oven_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 1, .work_poses = 2, .layers = 4, .effects = 2}; }
    void start() override;

    COOKERY_PHASES(Mode_9_2, (Door_On_Off), (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000))
};
