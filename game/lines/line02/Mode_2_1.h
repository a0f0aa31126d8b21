#pragma once
// Line 2's pot on the stove: the knob lights the fire, then the pot, water,
// flour, a plate of three pieces, a second powder and a stirring spoon. The
// one step of line 2 with the find-by-name field set (on "GameManager",
// DragItem); the pot's layers are `fill_Imgs`.
#include "game/lines/common/StoveStep.h"

class Mode_2_1 : public StoveStep {
public:
    engine::Ref<engine::Object> fill_Imgs;  // 0 to 2 grown, 3 the piece slots, 4 the dish faded in, 5 the stirring
    engine::Ref<engine::Object> half_pot;   // shown when the pot stands on the stove

    Mode_2_1() : StoveStep(FieldSet::FindByName, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_2_1>& r) {
        find_by_name_field_set(r);
        stove_fields(r)
            .field("particles_system", &StepController::particles_system)
            .field("fill_Imgs", &Mode_2_1::fill_Imgs)
            .field("half_pot", &Mode_2_1::half_pot);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 6, .streams = {1, 2, 4}, .layers = 6, .effects = 3, .templates = {"Burst"}};
    }
    engine::Object* layer_holder() const override { return fill_Imgs.get(); }
    void start() override;

    COOKERY_PHASES(Mode_2_1,
                   (Stove_On_Off),                                                          // the knob
                   (Tool_0, engine::Object*), (Tool_0000),                                  // the pot onto the stove
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),           // water: layer 0
                   (Tool_2, engine::Object*), (Tool_22), (Tool_222), (Tool_2222),           // flour: layer 1
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),           // the pieces into slots
                   (Tool_4, engine::Object*), (Tool_44), (Tool_444), (Tool_4444),           // second powder: layer 2
                   (Tool_5, engine::Object*), (Tool_55), (Tool_555), (Tool_5555),           // stirring
                   (Off_Fill_Imgs_1))

private:
    // The pieces, one by one, into the slots of layer 3; then Tool_333.
    engine::Routine drop_pieces();
};
