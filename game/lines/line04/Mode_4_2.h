#pragma once
// Line 4, the popcorn buckets: the buckets wait in a stack; one at a time
// jumps to the machine's spout, three presses of the dispense button fill it
// and it flies out to the left. When the first bucket has flown out the
// Next slides in and the countdown starts; the others are filled against
// it. The step coins come when the last bucket has flown out; a countdown
// that runs out first shows the loss panel.
//
// Scene: the buckets are the tools, in sibling order, each with its popcorn
// (child 0, scale 0); rest slot 0 is the stack, rest slot 1 the filling
// spot. The work target's child 0 is the machine (with an animator), child 1
// the tap hint, child 3 the dispense button. The scene's Timer is disabled,
// with `timeLeft` set to its duration: it runs from the first StartTimer.
#include "game/lines/line04/TapHintStep.h"

class Mode_4_2 : public TapHintStep {
public:
    int popCorn_Count = 0;  // the bucket in turn, counting down from the last
    int click_Count = 0;    // presses on the current bucket

    static constexpr int kPressesPerBucket = 3;

    Mode_4_2() : TapHintStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_4_2>& r) {
        kit_field_set(r)
            .field("popCorn_Count", &Mode_4_2::popCorn_Count)
            .field("click_Count", &Mode_4_2::click_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 4, .rest_slots = 2, .work_poses = 0, .layers = 4};
    }
    void start() override;
    void Ready_For_Work() override;

    engine::Object* bucket() const { return tool(popCorn_Count); }
    engine::Object* machine() const { return layer(0); }
    engine::Object* dispense_button() const { return layer(3); }
    engine::Object* tap_hint() const override { return layer(1); }

    COOKERY_PHASES(Mode_4_2, (PopCorn_Click), (Send_To_Screen_Out), (Send_To_Screen_Out_0), (Set_Animation_Off))
};
