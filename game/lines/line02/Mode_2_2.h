#pragma once
// Line 2's two bottles, each poured into its own bowl. Both stand on one
// shelf place: bottle 0 hides the moment it is back, and bottle 1 (hidden
// until then) shows and is armed. Index-driven.
#include "game/lines/common/StepController.h"

class Mode_2_2 : public StepController {
public:
    engine::Ref<engine::Object> Bowl_Image_Rect_1;  // bottle 1's bowl; bottle 0's is Bowl_Image_Rect

    Mode_2_2() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_2_2>& r) {
        kit_field_set(r).field("Bowl_Image_Rect_1", &Mode_2_2::Bowl_Image_Rect_1);
        reflect_phases(r);
    }
    // Each work pose's stream is an image whose fill amount grows; each bowl's
    // child 0 is what the bottle fills.
    SceneContract contract() const override {
        return {.tools = 2, .streams = {0, 1}, .layers = 1, .templates = {"Burst"}};
    }
    void start() override;

    engine::Object* bowl(int n) const { return n == 0 ? Bowl_Image_Rect.get() : Bowl_Image_Rect_1.get(); }

    COOKERY_PHASES(Mode_2_2,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000),  // bottle 0 into bowl 0
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111))  // bottle 1 into bowl 1

private:
    void bottle_pours(Phase done);
    void bottle_done(Phase next);
};
