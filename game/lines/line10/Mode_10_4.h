#pragma once
// Line 10's stove step: the knob lights the fire, the pan goes on, then two
// pours, two shakers, a stir, a third pour and a second stir are worked into
// the pan. `fill_Imgs` holds the pan's layers: 0 and 1 the first pours, 2 the
// first shaker's, 3 the first stir's result, 4 the third pour, 5 the second
// stir's result, 6 and 7 the two stirs' work pictures. Tools 6 and 7 start
// hidden and take the places of tools 1 and 5.
#include "game/lines/common/StoveStep.h"

class Mode_10_4 : public StoveStep {
public:
    engine::Ref<engine::Object> fill_Imgs;

    Mode_10_4() : StoveStep(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_4>& r) {
        find_by_name_field_set(r);
        stove_fields(r).field("fill_Imgs", &Mode_10_4::fill_Imgs);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 8, .streams = {1, 2, 6}, .layers = 8}; }
    engine::Object* layer_holder() const override { return fill_Imgs.get(); }
    void start() override;

    COOKERY_PHASES(Mode_10_4, (Stove_On_Off),
                   (Tool_0), (Tool_0000),                         // the pan
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),  // pour into layer 0
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222),  // pour into layer 1
                   (Tool_3), (Tool_33), (Tool_333), (Tool_3333),  // shaker, layer 2
                   (Tool_4), (Tool_44), (Tool_444), (Tool_4444),  // shaker, no layer
                   (Tool_5), (Tool_55), (Tool_555), (Tool_5555),  // first stir
                   (Tool_6), (Tool_66), (Tool_666), (Tool_6666),  // pour into layer 4
                   (Tool_7), (Tool_77), (Tool_777), (Tool_7777),  // second stir
                   (Off_Fill_Imgs), (Off_Fill_Imgs_1))

private:
    void next_replaces(int done_tool, int shown_tool, int next);
};
