#include "game/lines/line01/Mode_1_0.h"

#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Mode_1_0);

using engine::Object;
using engine::Vec3;
using Step = StepController;

namespace {
// The first two pours drain the picture on their tool's child 0.
const Step::Pour kDrainingPour{.stream = Step::Stream::Played, .sound = &NVK_SoundManager::Water_Drop,
                               .stop = &NVK_SoundManager::water_Drop, .empty = Step::Empty::Drain,
                               .empty_seconds = 4.5f, .coins = true};
// The later two start filling after 1 s and burst at their layer. Their sound
// loops: it is stopped with the pour, or it would run on into later scenes.
const Step::Pour kLatePour{.delay = 1, .stream = Step::Stream::Played, .sound = &NVK_SoundManager::Water_Drop,
                           .stop = &NVK_SoundManager::water_Drop, .burst_at = Step::BurstAt::Layer, .coins = true};
// The grains run while the shaker swings; the done phase hides them.
const Step::Shake kSalt{.grains = Step::Stream::ShownAndPlayed, .sound = &NVK_SoundManager::Salt_Drop,
                        .sound_times = 7, .sound_every = 0.7f, .burst_at = Step::BurstAt::Layer, .coins = true};
// The mixing picture (layer 6) shows, the finished mixture (7) fades in over 5 s.
const Step::Mix kMixer{.shown = 6, .fade_to = 0, .fade_in = 7, .fade_in_seconds = 5, .sound_times = 5};
}  // namespace

// Children 0 to 10 fly in after 0, 1, 2, 3, 3, 4, 4, 4, 4, 4 and 5 s; child
// 10's landing arms tool 0, 6 s after the start.
void Mode_1_0::start() {
    static constexpr float kDelays[] = {0, 1, 2, 3, 3, 4, 4, 4, 4, 4, 5};
    gather_tools();
    fly_in([](int i, int n) {
        FlyIn f = FlyIn::line_up(i, n);
        f.delay = i < static_cast<int>(std::size(kDelays)) ? kDelays[i] : kDelays[std::size(kDelays) - 1];
        return f;
    });
}

void Mode_1_0::Tool_0(Object*) { arrive(index(), &Self::Tool_00); }
void Mode_1_0::Tool_00() { piece_drop(index(), &Self::Tool_000); }
void Mode_1_0::Tool_000() {
    show(pour_stream(index()), false);
    pay_task_coins();
    return_home(index(), &Self::Tool_0000);
}
void Mode_1_0::Tool_0000() {
    set_index(index() + 1);
    arm(index());
}

void Mode_1_0::Tool_1(Object*) { arrive(index(), &Self::Tool_11); }
void Mode_1_0::Tool_11() { pour(index(), kDrainingPour, &Self::Tool_111, layer(index())); }
void Mode_1_0::Tool_111() { pour_done(index(), kDrainingPour, &Self::Tool_1111, layer(index())); }
void Mode_1_0::Tool_1111() { arm(2); }

void Mode_1_0::Tool_2(Object*) { arrive(index(), &Self::Tool_22); }
void Mode_1_0::Tool_22() { pour(index(), kDrainingPour, &Self::Tool_222, layer(index())); }
void Mode_1_0::Tool_222() { pour_done(index(), kDrainingPour, &Self::Tool_2222, layer(index())); }
void Mode_1_0::Tool_2222() { arm(3); }

void Mode_1_0::Tool_3(Object*) { arrive(index(), &Self::Tool_33); }
void Mode_1_0::Tool_33() { pour(index(), kLatePour, &Self::Tool_333, layer(index())); }
void Mode_1_0::Tool_333() { pour_done(index(), kLatePour, &Self::Tool_3333, layer(index())); }
void Mode_1_0::Tool_3333() { arm(4); }

void Mode_1_0::Tool_4(Object*) { arrive(index(), &Self::Tool_44); }
void Mode_1_0::Tool_44() { pour(index(), kLatePour, &Self::Tool_444, layer(index())); }
void Mode_1_0::Tool_444() { pour_done(index(), kLatePour, &Self::Tool_4444, layer(index())); }
void Mode_1_0::Tool_4444() { arm(5); }

// The shaker's arrival move, not its tilt, starts the shake; it swings to its
// own local position less 50 on x and y.
void Mode_1_0::Tool_5(Object*) { arrive(index(), &Self::Tool_55, {.then_on_move = true}); }
void Mode_1_0::Tool_55() {
    Object* t = tool(index());
    shake(index(), kSalt, t ? t->local_position() - Vec3{50, 50, 0} : Vec3{}, &Self::Tool_555, layer(index()));
}
void Mode_1_0::Tool_555() { shake_done(index(), kSalt, &Self::Tool_5555, layer(index())); }
void Mode_1_0::Tool_5555() {
    set_index(index() + 1);
    arm(index());
}

void Mode_1_0::Tool_6(Object*) { arrive(index(), &Self::Tool_66); }
void Mode_1_0::Tool_66() { mix(index(), kMixer, &Self::Tool_666); }
void Mode_1_0::Tool_666() { mix_done(index(), kMixer, &Self::Tool_6666); }
void Mode_1_0::Tool_6666() { step_end(); }

void Mode_1_0::Off_Fill_Imgs() { fade_layers(Mix{}); }
