#pragma once
// Line 10's frying: the knob lights the fire, the pan and the oil go on, the
// six discs are dragged into the pan and fry into puris, and the skimmer
// carries the puris to the plate one at a time.
//
// Tools: 0 the pan, 1 the oil bottle, 2 a tool that only flies in, 3 the
// skimmer (a DragItem_Spoon: it picks up in "rect_Img" and lays down in its
// second zone), 4 the plate. The knob's click is bound in the scene data.
#include <vector>

#include "game/lines/common/StoveStep.h"

class Mode_10_2 : public StoveStep {
public:
    engine::Ref<engine::Object> oil_Img;                        // the oil; its child 0 bubbles
    std::vector<engine::Ref<engine::Object>> cut_Pieces;        // the six raw discs ("Cut_Piece")
    std::vector<engine::Ref<engine::Object>> cut_Piece_Fry_imgs;// frying pictures 0 to 5, hidden at start
    std::vector<engine::Ref<engine::Object>> puri_Imgs;         // fried puris 0 to 5, at alpha 0 at start
    std::vector<engine::Ref<engine::Object>> cut_Piece_Final_Pos;// plate places 0 to 5
    int reached_Frier = 0;                                       // discs that have arrived in the pan
    int pori_Picked = 0;                                         // puris lifted by the skimmer
    int pori_Dropped = 0;                                        // puris laid on the plate

    Mode_10_2() : StoveStep(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_2>& r) {
        find_by_name_field_set(r);
        stove_fields(r)
            .field("oil_Img", &Mode_10_2::oil_Img)
            .field("cut_Pieces", &Mode_10_2::cut_Pieces)
            .field("cut_Piece_Fry_imgs", &Mode_10_2::cut_Piece_Fry_imgs)
            .field("puri_Imgs", &Mode_10_2::puri_Imgs)
            .field("cut_Piece_Final_Pos", &Mode_10_2::cut_Piece_Final_Pos)
            .field("reached_Frier", &Mode_10_2::reached_Frier)
            .field("pori_Picked", &Mode_10_2::pori_Picked)
            .field("pori_Dropped", &Mode_10_2::pori_Dropped);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 5, .streams = {1}}; }
    void start() override;

    static constexpr int kPuris = 6;

    COOKERY_PHASES(Mode_10_2, (Stove_On_Off),
                   (Tool_0), (Tool_0000),                         // the pan
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),  // the oil
                   (Cut_Piece, engine::Object*),                  // a disc into the pan
                   (Tool_3),                                      // the skimmer picks up or lays down
                   (Set_Drag_Of_CutPieces, bool))

    // The bubbling on the oil, until the scene is left.
    engine::Routine Oil_Boiling_Animation();

private:
    void fried(engine::Object* piece);
    void pick_up();
    void lay_down();
};
