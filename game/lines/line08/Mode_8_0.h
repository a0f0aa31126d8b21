#pragma once
// Line 8's frying step, on the find-by-name field set (the controller sits on
// "GameManager"): three raw pieces go into the fryer one at a time, and each
// fried piece is lifted out with its own spoon and laid on the plate.
//
// Tools: 0 the holder of the raw pieces (children 0 to 2, "Meat_Piece", each
// with a DragItem and child 0 its fried look), 1 to 3 the spoons ("Tool_1" to
// "Tool_3", DragItem_Spoon; the spoon's child 0 holds a lifted piece; spoons 2
// and 3 start hidden), 4 the plate (children 0 to 2 its places). "rect_Img"
// is the fryer, its child 0 the spot in the oil.
#include <vector>

#include "game/lines/common/StepController.h"

class Mode_8_0 : public StepController {
public:
    std::vector<engine::Ref<engine::Object>> meat_Pieces;  // the pieces the spoons lift, from index 2 down
    engine::Ref<engine::Object> boiling_Particle;          // the oil bubbles
    int reached_Frier = 2;  // child of tool 0 to arm next; lowered as a piece reaches the oil
    int meat_Picked = 2;    // the next piece of meat_Pieces to lift
    int meat_Dropped = 2;   // the next piece to lay down, and its plate place
    int count = 0;          // spoons armed so far

    Mode_8_0() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_8_0>& r) {
        find_by_name_field_set(r)
            .field("meat_Pieces", &Mode_8_0::meat_Pieces)
            .field("boiling_Particle", &Mode_8_0::boiling_Particle)
            .field("reached_Frier", &Mode_8_0::reached_Frier)
            .field("meat_Picked", &Mode_8_0::meat_Picked)
            .field("meat_Dropped", &Mode_8_0::meat_Dropped)
            .field("count", &Mode_8_0::count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 5, .work_poses = 0, .objects = {"Canvas/rect_Img/Oil_Spot"}};
    }
    void start() override;
    // Arms the raw piece at child reached_Frier of tool 0 (none once all three are in).
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_8_0,
                   (Meat_Piece, engine::Object*),   // a raw piece dropped on the fryer
                   (Cut_Piece_0, engine::Object*),  // ... in the oil: frying
                   (Cut_Piece_1),                   // ... fried: the next spoon armed
                   (Tool_1), (Tool_2), (Tool_3),    // a spoon lifts, or lays down
                   (Tool_11), (Tool_22))            // spoon 1 or 2 home: the next spoon, the next piece

private:
    // The spoon's message: a lift when it now carries, else a lay-down.
    void spoon(int k, Phase home);
    void lift(engine::Object* spoon);
    void lay_down(int k, engine::Object* spoon, Phase home);
    // Spoon `used` hidden, `next` shown, the next raw piece armed, task coins.
    void swap_spoons(int used, int next);
    engine::Object* piece(int i) const;
};
