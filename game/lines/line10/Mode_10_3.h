#pragma once
// Line 10's filling bowl: four containers empty into the bowl, two shakers
// sprinkle into it, and the stirrer mixes it all. The bowl's children are its
// layers: 0 to 3 the pours (filled by fill amount), 4 and 5 the shakers
// (faded in), 6 the mixed filling (faded in by the stir).
#include "game/lines/common/StepController.h"

class Mode_10_3 : public StepController {
public:
    engine::Ref<engine::Object> bowl;         // the filling bowl: its children are the layers
    engine::Ref<engine::Object> mixture_Img;  // the stirring picture, shown while the stir runs

    Mode_10_3() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_3>& r) {
        find_by_name_field_set(r).field("bowl", &Mode_10_3::bowl).field("mixture_Img", &Mode_10_3::mixture_Img);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 7, .streams = {0, 1, 2, 3}, .layers = 7}; }
    engine::Object* layer_holder() const override { return bowl.get(); }
    void start() override;

    COOKERY_PHASES(Mode_10_3,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),  // containers, into layers 0 to 3
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222),
                   (Tool_3), (Tool_33), (Tool_333), (Tool_3333),
                   (Tool_4), (Tool_44), (Tool_444), (Tool_4444),  // shakers, layers 4 and 5
                   (Tool_5), (Tool_55), (Tool_555), (Tool_5555),
                   (Tool_6), (Tool_66), (Tool_666), (Tool_6666),  // the stirrer
                   (Off_Fill_Imgs))

private:
    void container(int n, Phase done);
    void container_done(int n, Phase next);
    void shaker(int n, Phase done);
    void shaker_done(int n, Phase next);
};
