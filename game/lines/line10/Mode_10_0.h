#pragma once
// Line 10's first step, the dough: oil, flour, a water jug and semolina are
// poured into the bowl, salt is shaken in, and the kneading tool turns it all
// into dough. Opening the step stores line 10 and its loss count 0.
//
// Every tool snaps onto its work pose, so each arrive phase is a turn only;
// the burst and the task coins come in the next phase, once the tool is home.
#include <string>

#include "game/lines/common/StepController.h"

class Mode_10_0 : public StepController {
public:
    engine::Ref<engine::Object> oil_Img;      // grown during the pours, by tool
    engine::Ref<engine::Object> floor_Img;
    engine::Ref<engine::Object> water_Img;
    engine::Ref<engine::Object> suji_Img;
    engine::Ref<engine::Object> dough_Img;    // fades in during the kneading
    engine::Ref<engine::Object> mixture_Img;  // the kneading picture; its child 0 hides at the end
    engine::Ref<engine::Object> starParticle; // shown while kneading
    std::string full_Water_Jug_Sprite;
    std::string pouring_Water_Jug_Sprite;

    Mode_10_0() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_0>& r) {
        find_by_name_field_set(r)
            .field("oil_Img", &Mode_10_0::oil_Img)
            .field("floor_Img", &Mode_10_0::floor_Img)
            .field("water_Img", &Mode_10_0::water_Img)
            .field("suji_Img", &Mode_10_0::suji_Img)
            .field("dough_Img", &Mode_10_0::dough_Img)
            .field("mixture_Img", &Mode_10_0::mixture_Img)
            .field("starParticle", &Mode_10_0::starParticle)
            .field("full_Water_Jug_Sprite", &Mode_10_0::full_Water_Jug_Sprite)
            .field("pouring_Water_Jug_Sprite", &Mode_10_0::pouring_Water_Jug_Sprite);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 6, .streams = {0, 1, 2, 3}}; }
    void start() override;

    COOKERY_PHASES(Mode_10_0,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),  // oil
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),  // flour
                   (Tool_2), (Tool_22), (Tool_222), (Tool_2222),  // water jug
                   (Tool_3), (Tool_33), (Tool_333), (Tool_3333),  // semolina
                   (Tool_4), (Tool_44), (Tool_444), (Tool_4444),  // salt shaker
                   (Tool_5), (Tool_55), (Tool_555), (Tool_5555),  // kneading tool
                   (Off_Fill_Imgs))

private:
    void set_jug(const std::string& sprite);
};
