#pragma once
// Line 2's fruit cutting: three passes of fruit, knife and board. The fruit
// goes onto the board, the knife onto the fruit, the fruit cutter under the
// board cuts, and the board goes onto the fruit's plate, which leaves with
// the fruit. Tools alternate fruit (0, 2, 4) and knife (1, 3, 5); the work
// poses are the boards, and since each pass takes its board away, work pose
// 0 is always the next pass's board.
#include "game/lines/common/StepController.h"

class Mode_2_0 : public StepController {
public:
    int fruit_Count = 0;   // the current fruit: 0, 2, 4
    int knife_Count = 1;   // the current knife: 1, 3, 5
    int slices_Count = 0;  // the board (work pose) and the fruit's rest slot of every pass

    Mode_2_0() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_2_0>& r) {
        kit_field_set(r)
            .field("fruit_Count", &Mode_2_0::fruit_Count)
            .field("knife_Count", &Mode_2_0::knife_Count)
            .field("slices_Count", &Mode_2_0::slices_Count);
        reflect_phases(r);
    }
    // A fruit's child 0 is the whole fruit ("Tool_0", dragged with
    // DragItem_2), its child 1 the plate; each board's child 3 is its cutter.
    // Rest slot 0 takes the fruits, rest slots 1, 3, 5 the knives.
    SceneContract contract() const override {
        return {.tools = 6, .work_poses = 3, .work_target = true, .templates = {"Burst"}};
    }
    void start() override;

    engine::Object* fruit() const { return tool(fruit_Count); }
    engine::Object* knife() const { return tool(knife_Count); }
    engine::Object* board() const { return work_pose(slices_Count); }

    COOKERY_PHASES(Mode_2_0,
                   (Tool_0, engine::Object*),  // the fruit onto the board
                   (Tool_00),                  // on the board: the knife comes
                   (Tool_000),                 // the knife on its slot: armed
                   (Tool_0000),                // the fruit on its slot: armed
                   (Knife, engine::Object*),   // the knife onto the fruit
                   (Knife_0),                  // the cutter takes over
                   (Knife_00),                 // from the cutter: the cut is done
                   (Knife_000),                // the knife gone: the board armed
                   (Slices, engine::Object*),  // the board onto the fruit's plate
                   (Slices_0),                 // on the plate: the fruit leaves
                   (Slices_00),                // the fruit gone: the next one, or
                   (Slices_000))               // the step end

private:
    // The current fruit flies to its slot in 0.3 s and is armed on landing.
    void bring_fruit();
};
