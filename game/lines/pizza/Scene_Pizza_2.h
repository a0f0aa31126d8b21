#pragma once
// The pizza rolling step: the flour pack is emptied onto the board and the
// dough appears; then the rolling pin turns into a slider that the player
// swipes four times, each swipe showing the next picture of the dough. The
// fourth swipe ends the step.
#include "game/lines/common/RollingStep.h"

class Scene_Pizza_2 : public RollingStep {
public:
    static void reflect(engine::Reflect<Scene_Pizza_2>& r) {
        kit_field_set(r);
        rolling_fields(r);
        reflect_phases(r);
    }
    // Tool 0 the flour pack (its child 0 the flour), tool 1 the pin, the last
    // child, which waits off the shelf until the dough is down; the board's
    // child 0 the dough picture, hidden until the flour lands.
    SceneContract contract() const override {
        return {.tools = 2, .layers = 1, .objects = {"Canvas/Stick_Slider"}, .templates = {"Burst"}};
    }
    void start() override;

    engine::Object* dough() const { return layer(0); }

    COOKERY_PHASES(Scene_Pizza_2,
                   (Tool_0), (Tool_00), (Tool_000), (Tool_0000),  // the pack: tilt, flour onto the board, dough, home
                   (Tool_1), (Tool_11),                           // the pin: tilt, then the slider instead
                   (Tool_111),                                    // each value change of the slider
                   (Tool_1111),                                   // the pin home after the fourth swipe
                   (Set_Animation_Off))                           // "Normal" on the dough
};
