#pragma once
// Line 6's fridge: the door button opens the fridge, and every item in it
// can then be dragged out at once, in any order, each to its own place
// outside (work pose i). The items carry no use-me hint until a missed drop.
// Every child of the controller is an item named "Tool".
#include "game/lines/line06/ItemsStep.h"

class Mode_6_0 : public ItemsStep {
public:
    engine::Ref<engine::Object> close_Door_BG;  // the closed door; its child 0 is the door button

    Mode_6_0() : ItemsStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_6_0>& r) {
        kit_field_set(r).field("close_Door_BG", &Mode_6_0::close_Door_BG);
        items_fields(r);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 6, .rest_slots = 0, .effects = 2}; }
    void start() override;
    // Every item armed at once, without the hint.
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_6_0, (Open_Door), (Tool, engine::Object*))
};
