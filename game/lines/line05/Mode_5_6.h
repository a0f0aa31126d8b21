#pragma once
// Line 5, the shaped pieces into their slots: all pieces are free at once;
// each dragged onto the board flies, shrinking and spinning, into the slot of
// its own sibling index. The fourth to arrive ends the step, once: pieces
// beyond the fourth pay their task coins only.
//
// Scene: tool 0 holds the slots (child i's child 0 is the place of piece i);
// tool 1 holds the pieces (named "Comment", disabled smooth-drop
// DragItem_0s onto tool 0). `tool_Indicator` is a hint hidden at the first drop.
#include "game/lines/common/StepController.h"

class Mode_5_6 : public StepController {
public:
    engine::Ref<engine::Object> tool_Indicator;
    int shapeCount = 0;      // pieces placed
    bool stepEnded = false;  // the step coins and Next have been given

    static constexpr int kPieces = 4;

    Mode_5_6() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_5_6>& r) {
        kit_field_set(r)
            .field("tool_Indicator", &Mode_5_6::tool_Indicator)
            .field("shapeCount", &Mode_5_6::shapeCount);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 2, .work_poses = 0, .work_target = false}; }
    void start() override;
    void Ready_For_Work() override;

    engine::Object* slots() const { return tool(0); }
    engine::Object* pieces() const { return tool(1); }

    COOKERY_PHASES(Mode_5_6, (Comment, engine::Object*), (Comment_0, engine::Object*))
};
