#pragma once
// Line 4, the corn sheller: three cobs lie on a tray; each is dragged into
// the sheller and tapped four times, each tap shelling more kernels onto the
// pile below. The cobs are used from the tray's last child to its first; the
// tap hint comes back 2 s after a tap unless that tap finished the cob.
//
// Scene: tool 0 is the tray, its children 0 to 2 the cobs (named "Corn",
// disabled smooth-drop DragItem_0s onto the sheller); work pose 0 is the
// sheller: its children 0 to 2 are the cobs in the sheller (buttons, hidden),
// child 3 the kernel particles, child 4 the tap hint. The work target's
// child 0 is the kernel pile (scale 0 at start).
#include <string>
#include <vector>

#include "game/lines/line04/TapHintStep.h"

class Mode_4_0 : public TapHintStep {
public:
    std::vector<std::string> corn_Sprites;  // the cob after 1, 2, 3 and 4 taps at 1 to 4
    int corn_Count = 2;                     // the cob in turn: 2, 1, 0
    int corn_Click_Count = 0;               // taps on the cob in the sheller
    int total_Click_Count = 0;              // taps in the whole step

    static constexpr int kTapsPerCob = 4;
    static constexpr int kTaps = 12;  // three cobs

    Mode_4_0() : TapHintStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_4_0>& r) {
        kit_field_set(r)
            .field("corn_Sprites", &Mode_4_0::corn_Sprites)
            .field("corn_Count", &Mode_4_0::corn_Count)
            .field("corn_Click_Count", &Mode_4_0::corn_Click_Count)
            .field("total_Click_Count", &Mode_4_0::total_Click_Count);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 1, .layers = 1}; }
    void start() override;
    void Ready_For_Work() override;

    engine::Object* tray() const { return tool(0); }
    engine::Object* sheller() const { return work_pose(0); }
    engine::Object* sheller_cob(int i) const;
    engine::Object* tap_hint() const override;

    COOKERY_PHASES(Mode_4_0,
                   (Corn, engine::Object*), (Corn_00, engine::Object*),  // a cob dropped into the sheller
                   (Brake_Corn, engine::Object*),                        // a tap on it
                   (Brake_Corn_0), (Brake_Corn_00),                      // its fourth: out, and the next cob
                   (Sound_After_Delay))
};
