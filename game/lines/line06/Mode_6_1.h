#pragma once
// Line 6's mixing bowl: three pieces laid in from a plate, an egg cracked by
// two taps, flour, water, milk and salt, then the mixer makes the dough.
// Index-driven: the phases take their tool, pose and slot from `Index`.
//
// Tools: 0 the plate "Tool_0" (child 0 shown while the pieces are laid,
// children 1 to 3 the pieces), 1 the egg "Egg", 2 flour, 3 water, 4 milk,
// 5 the salt shaker, 6 the mixer. Layers: 0 the laid pieces, 1 egg, 2 flour,
// 3 water, 4 milk, 5 salt, 6 the mixing picture, 7 the dough. Work pose 0's
// children 1 to 3 are where the pieces land.
#include "game/lines/common/EggStep.h"

class Mode_6_1 : public EggStep {
public:
    Mode_6_1() : EggStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_6_1>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 7, .streams = {0, 2, 3, 4}, .layers = 8, .effects = 3};
    }
    void start() override;

    COOKERY_PHASES(Mode_6_1,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000),                // the pieces
                   (Egg, engine::Object*), (Brake_Egg, engine::Object*),           // the egg
                   (Brake_Egg_0, engine::Object*), (Egg_0),
                   (Tool_2, engine::Object*), (Tool_22), (Tool_222), (Tool_2222),  // flour: layer 2
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),  // water: layer 3
                   (Tool_4, engine::Object*), (Tool_44), (Tool_444), (Tool_4444),  // milk: layer 4
                   (Tool_5, engine::Object*), (Tool_55), (Tool_555), (Tool_5555),  // salt: layer 5
                   (Tool_6, engine::Object*), (Tool_66), (Tool_666), (Tool_6666),  // the mixer: the dough
                   (Off_Fill_Imgs))

private:
    engine::Routine lay_pieces();
    // Index + 1, and the tool there armed.
    void arm_next();
};
