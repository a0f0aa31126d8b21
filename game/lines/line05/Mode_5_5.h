#pragma once
// Line 5, folding the samosas: four dough pieces wait on the board; each is
// dragged to the folding spot, folds frame by frame and goes onto the tray.
// The fourth on the tray ends the step.
//
// Scene: tool 0 holds the pieces (named "Circle", disabled smooth-drop
// DragItem_0s onto the work target), used from its child 0 on; tool 1 is
// the tray, whose first children are the pieces' places. The work target's
// child 0 is the folding spot.
#include <string>
#include <vector>

#include "game/lines/common/StepController.h"

class Mode_5_5 : public StepController {
public:
    std::vector<std::string> flour_Sprites;  // the folding frames, shown in order
    int shapeCount = 0;                      // pieces laid on the tray

    static constexpr int kPieces = 4;
    static constexpr float kFrameSeconds = 0.3f;

    Mode_5_5() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_5_5>& r) {
        kit_field_set(r)
            .field("flour_Sprites", &Mode_5_5::flour_Sprites)
            .field("shapeCount", &Mode_5_5::shapeCount);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 2, .work_poses = 0, .layers = 1}; }
    void start() override;
    void Ready_For_Work() override;

    engine::Object* pieces() const { return tool(0); }
    engine::Object* tray() const { return tool(1); }

    COOKERY_PHASES(Mode_5_5, (Circle, engine::Object*), (Circle_0), (Circle_00), (Circle_000))

private:
    engine::Routine fold();
    engine::Ref<engine::Object> folding_;  // the piece in hand, one at a time
};
