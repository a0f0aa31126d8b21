#pragma once
// Line 10's rolling and cutting: the dough is tipped from its bowl onto the
// board, rolled out by five swipes of the rolling slider, stamped by six
// cutters into six discs, and the discs are dragged onto the plate.
//
// Tools: 0 the dough bowl, 1 the rolling pin, 2 to 7 the cutters (cutter k
// is tool k + 2), 8 the plate. Cutters 1 to 5 wait hidden on their slots and
// each takes the place of the one before it; the pin, cutter 0 and the plate
// stay where the scene puts them until their turn.
#include <string>
#include <vector>

#include "game/lines/common/RollingStep.h"

class Mode_10_1 : public RollingStep {
public:
    engine::Ref<engine::Object> flour_;                               // the dough on the board
    std::vector<std::string> flour_Cutting_Sprites;                   // the dough after cut k
    std::vector<engine::Ref<engine::Object>> flour_Cutting_Indication_Imgs;  // cut marks 0 to 5
    std::vector<engine::Ref<engine::Object>> flour_Cutpieces_Slices;  // discs 0 to 5 ("Cut_Piece")
    std::vector<engine::Ref<engine::Object>> flour_CutPieces_FinalPos;// plate places 0 to 5
    int cut_Pieces_Count = -1;                                        // the plate place last used

    Mode_10_1() : RollingStep(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_1>& r) {
        find_by_name_field_set(r);
        rolling_fields(r)
            .field("flour_", &Mode_10_1::flour_)
            .field("flour_Cutting_Sprites", &Mode_10_1::flour_Cutting_Sprites)
            .field("flour_Cutting_Indication_Imgs", &Mode_10_1::flour_Cutting_Indication_Imgs)
            .field("flour_Cutpieces_Slices", &Mode_10_1::flour_Cutpieces_Slices)
            .field("flour_CutPieces_FinalPos", &Mode_10_1::flour_CutPieces_FinalPos)
            .field("cut_Pieces_Count", &Mode_10_1::cut_Pieces_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 9, .streams = {0}}; }
    void start() override;

    static constexpr int kCuts = 6;

    COOKERY_PHASES(Mode_10_1,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),  // the dough bowl
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),  // the pin; Tool_111 takes the slider's changes
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222),  // cutters 0 to 5
                   (Tool_3), (Tool_33), (Tool_333), (Tool_3333),
                   (Tool_4), (Tool_44), (Tool_444), (Tool_4444),
                   (Tool_5), (Tool_55), (Tool_555), (Tool_5555),
                   (Tool_6), (Tool_66), (Tool_666), (Tool_6666),
                   (Tool_7), (Tool_77), (Tool_777), (Tool_7777),
                   (Cut_Piece, engine::Object*), (Set_Drag_Of_CutPieces, bool))

private:
    engine::Object* cut_mark(int k) const;
    engine::Object* disc(int k) const;
    // Tool n flies to its rest slot (1 s, OutBounce) and is armed there.
    void fly_and_arm(int n);
    // Cutter k's chain.
    void cutter_arrives(int k, Phase work);
    void cutter_stamps(int k, Phase done);
    void cutter_done(int k, Phase next);
    void cutter_next(int k);
};
