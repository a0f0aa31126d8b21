/*
 * Plays the stove step as a chain of phases: a phase starts a move or a piece of work in the
 * shared controller and names the phase to run when it ends, so the order of play lies in those
 * callbacks. The constants below are the recipes for that work. A pair such as pour() and
 * pour_done() must get the same recipe and layer, since the second call closes what the first one
 * opened. A tool's last phase hands the turn on, through finish_task() when the next tool already
 * stands ready, or through next_replaces() when a hidden tool has to come out first.
 */
#include "game/lines/line10/Mode_10_4.h"

#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Mode_10_4);

using engine::Vec3;
using Step = StepController;

namespace {
constexpr Step::Arrive kTurn{.move = false, .pose_angles = true};
// Stirring tools turn over 0.5 s instead of the default time; like the others they stay where they
// were dropped.
constexpr Step::Arrive kStirTurn{.seconds = 0.5f, .move = false, .pose_angles = true};

// Names no layer because tools 1 and 6 share it: each passes its own, layer 0 for the first and
// layer 4 for the second.
const Step::Pour kOil{.sound = &NVK_SoundManager::Oil_Drop, .stop = &NVK_SoundManager::oil_Drop, .bursts = 0};
const Step::Pour kFlour{.sound = &NVK_SoundManager::Flour_Drop, .bursts = 0};
// Six swings (3 s) end the shake; the first shaker's layer grows from 1 s
// to 5 s, on past its done phase.
const Step::Shake kShaker{.swing_seconds = 0.5f, .swings = 6, .grains = Step::Stream::Shown,
                          .sound = &NVK_SoundManager::Salt_Drop, .layer = 2, .delay = 1, .done_on_swings = true,
                          .bursts = 0};
// Copied from kShaker so that both shakers keep the same timing and sound; a layer of -1 means
// that nothing in the pan grows. It must stay below kShaker, which has to be initialised first.
const Step::Shake kBareShaker = [] {
    Step::Shake s = kShaker;
    s.layer = -1;
    return s;
}();
// The stirs hide their tool for 4 s and turn back to zero in 0.1 s. Neither
// fades the shaker's layer (2).
const Step::Mix kFirstStir{.shown = 6, .fade_from = 0, .fade_to = 2, .fade_out_seconds = 4, .fade_in = 3,
                           .fade_in_seconds = 4, .seconds = 4, .work_effect = false, .home = {.turn_seconds = 0.1f}};
// `fade_to` is exclusive: 3 to 5 fades out layers 3 and 4, the first stir's result and the third
// pour, while layer 5 fades in over the same 4 s.
const Step::Mix kSecondStir{.shown = 7, .fade_from = 3, .fade_to = 5, .fade_out_seconds = 4, .fade_in = 5,
                            .fade_in_seconds = 4, .seconds = 4, .work_effect = false, .home = {.turn_seconds = 0.1f}};

// Read when the shake starts, and the arrival before it does not move the tool, so the point
// follows from where the tool stands: at (200, 120, 0) it is (150, 70, 0). Tool n must exist.
Vec3 shake_point(const Step& s, int n) { return s.tool(n)->local_position() - Vec3{50, 50, 0}; }
}  // namespace

// The tools fly in, but only the knob arms tool 0.
void Mode_10_4::start() {
    gather_tools();
    fly_in(FlyIn::line_up, nullptr);
    bind_stove(&Self::Stove_On_Off);
}

void Mode_10_4::Stove_On_Off() { press_stove(3); }

// Passing -1 keeps finish_task() from choosing the next tool, so the swap is done before `next` is
// armed. The tool shown is not the one armed: after tool 1, tool 6 appears but tool 2 has the
// turn.
void Mode_10_4::next_replaces(int done_tool, int shown_tool, int next) {
    finish_task(-1);
    show(tool(done_tool), false);
    show(tool(shown_tool), true);
    arm(next);
}

// The pan only straightens itself; the burst template's own particles play where it stands.
void Mode_10_4::Tool_0() { turn(0, {}, 0.1f, &Self::Tool_0000); }
void Mode_10_4::Tool_0000() {
    pay_task_coins();
    play_particles(effect(0));
    arm(1);
}

void Mode_10_4::Tool_1() { arrive(1, &Self::Tool_11, kTurn); }
void Mode_10_4::Tool_11() { pour(1, kOil, &Self::Tool_111, layer(0)); }
void Mode_10_4::Tool_111() { pour_done(1, kOil, &Self::Tool_1111, layer(0)); }
void Mode_10_4::Tool_1111() { next_replaces(1, 6, 2); }

void Mode_10_4::Tool_2() { arrive(2, &Self::Tool_22, kTurn); }
void Mode_10_4::Tool_22() { pour(2, kFlour, &Self::Tool_222, layer(1)); }
void Mode_10_4::Tool_222() { pour_done(2, kFlour, &Self::Tool_2222, layer(1)); }
void Mode_10_4::Tool_2222() { finish_task(3); }

void Mode_10_4::Tool_3() { arrive(3, &Self::Tool_33, kTurn); }
void Mode_10_4::Tool_33() { shake(3, kShaker, shake_point(*this, 3), &Self::Tool_333); }
void Mode_10_4::Tool_333() { shake_done(3, kShaker, &Self::Tool_3333); }
void Mode_10_4::Tool_3333() { finish_task(4); }

void Mode_10_4::Tool_4() { arrive(4, &Self::Tool_44, kTurn); }
void Mode_10_4::Tool_44() { shake(4, kBareShaker, shake_point(*this, 4), &Self::Tool_444); }
void Mode_10_4::Tool_444() { shake_done(4, kBareShaker, &Self::Tool_4444); }
void Mode_10_4::Tool_4444() { finish_task(5); }

void Mode_10_4::Tool_5() { arrive(5, &Self::Tool_55, kStirTurn); }
void Mode_10_4::Tool_55() { mix(5, kFirstStir, &Self::Tool_555); }
// Uses the recipe that mix() got, so the fades last as long as the 4 s stir.
void Mode_10_4::Off_Fill_Imgs() { fade_layers(kFirstStir); }
void Mode_10_4::Tool_555() { mix_done(5, kFirstStir, &Self::Tool_5555); }
// Tool 7 is already in view while tool 6 pours, but gets its turn only from Tool_6666.
void Mode_10_4::Tool_5555() { next_replaces(5, 7, 6); }

void Mode_10_4::Tool_6() { arrive(6, &Self::Tool_66, kTurn); }
void Mode_10_4::Tool_66() { pour(6, kOil, &Self::Tool_666, layer(4)); }
void Mode_10_4::Tool_666() { pour_done(6, kOil, &Self::Tool_6666, layer(4)); }
void Mode_10_4::Tool_6666() { finish_task(7); }

void Mode_10_4::Tool_7() { arrive(7, &Self::Tool_77, kStirTurn); }
void Mode_10_4::Tool_77() { mix(7, kSecondStir, &Self::Tool_777); }
void Mode_10_4::Off_Fill_Imgs_1() { fade_layers(kSecondStir); }
void Mode_10_4::Tool_777() { mix_done(7, kSecondStir, &Self::Tool_7777); }
// The last next phase pays its task coins too, then ends the step.
void Mode_10_4::Tool_7777() {
    pay_task_coins();
    step_end();
}
