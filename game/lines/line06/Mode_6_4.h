#pragma once
// Line 6's boiling: the four raw pieces go into the pot in any order, each
// boils for 5 s (half-cooked, then cooked); once all four are cooked they
// can be lifted out onto the plate, and the fourth one dropped ends the step.
//
// Tools: 0 the plate, children 0 to 3 the raw pieces "Piece_0" to "Piece_3"
// and 4 to 7 the places of the cooked pieces. The pot (`bow_Img_Rect`, the
// work target) holds the pieces in the pot, children 0 to 3, each named
// "Piece", with child 0 its half-cooked look and child 1 its cooked look.
#include <vector>

#include "game/lines/line06/ItemsStep.h"

class Mode_6_4 : public ItemsStep {
public:
    std::vector<engine::Ref<engine::Object>> boiling_Imgs;  // element k: shown when raw piece k goes in
    int cut_Pieces_Count = -1;                              // pieces fully cooked, counted from -1

    Mode_6_4() : ItemsStep(FieldSet::Kit, BurstTurn::Turned) {}
    // The kit field set, with the work target named bow_Img_Rect.
    static void reflect(engine::Reflect<Mode_6_4>& r) {
        r.inherit<StepController>();
        r.field("Tools", &StepController::Tools)
            .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
            .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position)
            .field("bow_Img_Rect", &StepController::Bowl_Image_Rect)
            .field("particles_system", &StepController::particles_system)
            .field("boiling_Imgs", &Mode_6_4::boiling_Imgs)
            .field("cut_Pieces_Count", &Mode_6_4::cut_Pieces_Count);
        items_fields(r);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 1, .work_poses = 0, .layers = 4, .effects = 2}; }
    void start() override;
    // The four raw pieces armed at once.
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_6_4,
                   (Piece_0, engine::Object*), (Piece_1, engine::Object*),  // a raw piece into the pot
                   (Piece_2, engine::Object*), (Piece_3, engine::Object*),
                   (SetDragOFBowlPieces),                                   // all cooked: out they may come
                   (Piece, engine::Object*),                                // a cooked piece onto the plate
                   (Tool, engine::Object*))                                 // an object named "Tool"

private:
    void into_pot(int k);
    void boil(int k);
    engine::Object* plate() const { return tool(0); }
};
