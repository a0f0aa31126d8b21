#pragma once
// Line 6's rolling: the dough is tipped from its bowl onto the board, and the
// rolling pin becomes the slider that rolls it out in six swipes.
//
// Tools: 0 the bowl "Tool_0" (child 0 the dough), 1 the pin "Tool_1", both
// snap drops. Layer 0 is the dough on the board, hidden until it lands.
#include "game/lines/common/RollingStep.h"

class Mode_6_2 : public RollingStep {
public:
    Mode_6_2() : RollingStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_6_2>& r) {
        kit_field_set(r);
        rolling_fields(r);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 2, .layers = 1, .effects = 2}; }
    void start() override;

    COOKERY_PHASES(Mode_6_2,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),  // the dough onto the board
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),  // the pin, then the slider
                   (Set_Animation_Off))
};
