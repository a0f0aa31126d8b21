#pragma once
// Line 9's tray filling: the empty scoop dips into the batter, then the
// filled scoop fills the tray's six cells one by one.
//
// Tools: 0 the tray (children 0 and 1 the rows, each with cells 0 to 2,
// hidden at start; never armed), 1 the empty scoop, 2 the filled scoop
// (hidden at start). Layer 1 is the batter the scoop dips to; work poses 1
// and 2 are the scoops' working poses (position and world angles).
#include "game/lines/common/StepController.h"

class Mode_9_1 : public StepController {
public:
    Mode_9_1() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_9_1>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 3, .layers = 2, .effects = 2}; }
    void start() override;
    // Arms the empty scoop.
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_9_1,
                   (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),  // the dip
                   (Tool_2, engine::Object*), (Tool_22))                          // the six cells

private:
    // Moves and turns (world) the tool onto `to`, 1 s each; the turn's end calls `then`.
    void move_and_turn(int n, engine::Object* to, Phase then);
    engine::Routine fill_cells();
};
