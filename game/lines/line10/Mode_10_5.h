#pragma once
// Line 10's cracking and filling, played by taps: the six puris on the tray
// are cracked one after the other, then each bowl is tapped six times to fill
// them. Tools: 0 the tray (its six children are the puris: buttons whose
// children 0 and 1 are the two fillings), 1 and 2 the bowls (child 0 of each
// is its button). The buttons are bound to Tool_0, Tool_1 and Tool_2 in the
// scene data; only the puri or bowl whose turn it is can be pressed.
#include <string>

#include "game/lines/common/StepController.h"

class Mode_10_5 : public StepController {
public:
    std::string broken_Puri;  // the cracked puri's sprite
    int count = 0;            // puris cracked
    int chanaCount = 0;       // puris filled from the first bowl
    int papriCount = 0;       // puris filled from the second bowl

    Mode_10_5() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_5>& r) {
        start_value_field_set(r)
            .field("broken_Puri", &Mode_10_5::broken_Puri)
            .field("count", &Mode_10_5::count)
            .field("chanaCount", &Mode_10_5::chanaCount)
            .field("papriCount", &Mode_10_5::papriCount);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 3, .work_poses = 0, .work_target = false, .on_game_manager = false};
    }
    void start() override;
    // Puri 0 becomes tappable.
    void Ready_For_Work() override;

    static constexpr int kPuris = 6;

    COOKERY_PHASES(Mode_10_5, (Tool_0), (Tool_1), (Tool_2))

private:
    engine::Object* puri(int i) const;
    // A puri or bowl: whether its button can be pressed, with the matching hint.
    static void set_turn(engine::Object* hinted, engine::Object* button, bool on);
    // One tap of bowl 1 or 2: the bowl shrinks a little and puri `filled`
    // shows filling `bowl - 1`.
    void fill(int bowl, int filled);
};
