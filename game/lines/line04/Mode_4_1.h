#pragma once
// Line 4, the popcorn machine: the oil bottle and then the kernel bag pour
// into the machine; the door button starts it, the dial turns for 8 s while
// the corn pops, and the step ends when the dial stops.
// Index-driven: both tools make smooth drops.
//
// Scene: tool 0 the oil bottle, tool 1 the kernel bag (its child 0 an image
// whose fill amount is the bag's contents); work pose 1's child 0 the kernel
// stream (a particle system). The work target is the machine: child 0 the
// burst spot, 2 the oil layer, 3 the kernel layer, 4 the popcorn, 6 the oil
// stream, 8 the door button (its child 0 the hint), 9 the dial, 10 the
// popping particles (hidden).
#include "game/lines/common/StepController.h"

class Mode_4_1 : public StepController {
public:
    engine::RoutineHandle popCorn_Coroutine;  // the popping sequence
    bool isDoorOpened = false;                // set by the first door press

    Mode_4_1() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_4_1>& r) {
        kit_field_set(r).field("isDoorOpened", &Mode_4_1::isDoorOpened);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 2, .streams = {1}, .layers = 11}; }
    void start() override;

    engine::Object* door_button() const { return layer(8); }
    engine::Object* dial() const { return layer(9); }

    COOKERY_PHASES(Mode_4_1,
                   (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000),  // oil into the machine
                   (Tool_1), (Tool_11), (Tool_111), (Tool_1111),                   // kernels; then the door
                   (Door_On_Off), (Level_Complete))

private:
    engine::Routine PopCorn_Blast_Particle();
};
