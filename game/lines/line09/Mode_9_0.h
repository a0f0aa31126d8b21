#pragma once
// Line 9's batter: oil, flour, water, a second powder and salt as in the
// pizza mixing step, then three eggs cracked by taps, a bowl of four pieces
// laid in, and the mixer. Index-driven.
//
// Tools: 0 to 4 as the pizza's; 5 the egg holder, children 0 to 2 the eggs
// ("Egg"); 6 the bowl of pieces "Tool_6" (children 0 to 3); 7 the mixer.
// Layers: 1 flour, 2 oil, 3 water, 4 salt, 5 to 7 the eggs, 8 to 11 the
// pieces, 12 the mixing picture, 13 the batter. Work pose 5 is where every
// egg is cracked.
#include "game/lines/common/EggStep.h"

class Mode_9_0 : public EggStep {
public:
    int egg_Count = 0;  // eggs cracked, counted at an egg's first tap

    Mode_9_0() : EggStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_9_0>& r) {
        kit_field_set(r).field("egg_Count", &Mode_9_0::egg_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 8, .streams = {0, 1, 2, 3}, .layers = 14, .effects = 3};
    }
    void start() override;

    COOKERY_PHASES(Mode_9_0,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000),  // oil: layer 2
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),  // flour: layer 1
                   (Tool_2, engine::Object*), (Tool_22), (Tool_222), (Tool_2222),  // water: layer 3
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),  // second powder: layer 1
                   (Tool_4, engine::Object*), (Tool_44), (Tool_444), (Tool_4444),  // salt shaker: layer 4
                   (Egg, engine::Object*), (Brake_Egg, engine::Object*),           // three eggs: layers 5 to 7
                   (Brake_Egg_0, engine::Object*), (Egg_0),
                   (Tool_6, engine::Object*), (Tool_66), (Tool_666), (Tool_6666),  // the pieces: layers 8 to 11
                   (Tool_7, engine::Object*), (Tool_77), (Tool_777), (Tool_7777),  // the mixer: the batter
                   (Off_Fill_Imgs))

private:
    engine::Routine lay_pieces();
    engine::Object* egg(int i) const;
};
