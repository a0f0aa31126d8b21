/*
 * Fills a bowl and stirs it by running seven tools in a fixed order: four containers, two shakers
 * and a stirrer. Each tool goes through a chain of phases in which one starts a timed action and
 * names the next as its callback: turn, work, clean up, then hand over to the following tool. Tool
 * n below 6 works on layer n, so the chains differ only in their index and recipe. The stirrer's
 * chain ends the step instead of handing over.
 */
#include "game/lines/line10/Mode_10_3.h"

#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Mode_10_3);

using engine::Vec3;
using Step = StepController;

namespace {
// Every tool turns to its work pose's angles, the stirrer quickly.
constexpr Step::Arrive kTurn{.move = false, .pose_angles = true};
constexpr Step::Arrive kStirTurn{.seconds = 0.1f, .move = false, .pose_angles = true};

// A container's own picture empties in 2 s while its bowl layer fills from
// 1 s to 3 s; the layer's completion goes on.
const Step::Pour kContainer{.seconds = 2, .delay = 1, .fill = Step::Fill::Amount,
                            .stream = Step::Stream::ShownAndPlayed, .sound = &NVK_SoundManager::Vegetabl_Drop,
                            .empty = Step::Empty::Drain, .empty_seconds = 2, .bursts = 0};
// Six swings (3 s) end the shake; the layer fades in from 0.3 s to 1.3 s.
const Step::Shake kShaker{.swing_seconds = 0.5f, .swings = 6, .grains = Step::Stream::Shown,
                          .sound = &NVK_SoundManager::Salt_Drop, .layer = -1, .seconds = 1, .delay = 0.3f,
                          .fill = Step::Fill::Alpha, .done_on_swings = true, .bursts = 0};
// Layers 0 to 5 fade out and the mixed filling (6) in, 4 s each.
const Step::Mix kStir{.shown = -1, .fade_from = 0, .fade_to = 6, .fade_out_seconds = 4, .fade_in = 6,
                      .fade_in_seconds = 4, .seconds = 4, .work_effect = false, .home = {}};
}  // namespace

void Mode_10_3::start() {
    gather_tools();
    fly_in(FlyIn::line_up);
}

// The start and the end of a pour take the same recipe and layer, so change them together in
// container and container_done.
void Mode_10_3::container(int n, Phase done) { pour(n, kContainer, done, layer(n)); }
void Mode_10_3::container_done(int n, Phase next) { pour_done(n, kContainer, next, layer(n)); }
// The recipe's own layer is -1, so the layer comes in as the last argument: 4 for tool 4, 5 for
// tool 5.
void Mode_10_3::shaker(int n, Phase done) {
    // The swing goes to a point 30 less in x and in y than where the tool stands when the shake
    // starts: from (100, 200, 0) to (70, 170, 0).
    shake(n, kShaker, tool(n)->local_position() - Vec3{30, 30, 0}, done, layer(n));
}
void Mode_10_3::shaker_done(int n, Phase next) { shake_done(n, kShaker, next, layer(n)); }

void Mode_10_3::Tool_0() { arrive(0, &Self::Tool_00, kTurn); }
void Mode_10_3::Tool_00() { container(0, &Self::Tool_000); }
void Mode_10_3::Tool_000() { container_done(0, &Self::Tool_0000); }
// The argument is the tool that comes next, so the order of the whole step lives in these last
// phases.
void Mode_10_3::Tool_0000() { finish_task(1); }

void Mode_10_3::Tool_1() { arrive(1, &Self::Tool_11, kTurn); }
void Mode_10_3::Tool_11() { container(1, &Self::Tool_111); }
void Mode_10_3::Tool_111() { container_done(1, &Self::Tool_1111); }
void Mode_10_3::Tool_1111() { finish_task(2); }

void Mode_10_3::Tool_2() { arrive(2, &Self::Tool_22, kTurn); }
void Mode_10_3::Tool_22() { container(2, &Self::Tool_222); }
void Mode_10_3::Tool_222() { container_done(2, &Self::Tool_2222); }
void Mode_10_3::Tool_2222() { finish_task(3); }

void Mode_10_3::Tool_3() { arrive(3, &Self::Tool_33, kTurn); }
void Mode_10_3::Tool_33() { container(3, &Self::Tool_333); }
void Mode_10_3::Tool_333() { container_done(3, &Self::Tool_3333); }
void Mode_10_3::Tool_3333() { finish_task(4); }

void Mode_10_3::Tool_4() { arrive(4, &Self::Tool_44, kTurn); }
void Mode_10_3::Tool_44() { shaker(4, &Self::Tool_444); }
void Mode_10_3::Tool_444() { shaker_done(4, &Self::Tool_4444); }
void Mode_10_3::Tool_4444() { finish_task(5); }

void Mode_10_3::Tool_5() { arrive(5, &Self::Tool_55, kTurn); }
void Mode_10_3::Tool_55() { shaker(5, &Self::Tool_555); }
void Mode_10_3::Tool_555() { shaker_done(5, &Self::Tool_5555); }
void Mode_10_3::Tool_5555() { finish_task(6); }

void Mode_10_3::Tool_6() { arrive(6, &Self::Tool_66, kStirTurn); }
// The mixture picture is switched outside the mix recipe: on here, off again in Tool_666.
void Mode_10_3::Tool_66() {
    mix(6, kStir, &Self::Tool_666);
    show(mixture_Img.get(), true);
}
// Reads the same recipe as the mix, so the 4 s fades match its 4 s length. The upper bound fade_to
// is exclusive: 0 to 6 covers layers 0 to 5, and layer 6 is the one that fades in.
void Mode_10_3::Off_Fill_Imgs() { fade_layers(kStir); }
void Mode_10_3::Tool_666() {
    mix_done(6, kStir, &Self::Tool_6666);
    show(mixture_Img.get(), false);
}
void Mode_10_3::Tool_6666() { step_end(); }
