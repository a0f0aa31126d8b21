#include "game/lines/line04/Mode_4_1.h"

#include "engine/ui/button.h"
#include "game/lines/common/Pour.h"

COOKERY_COMPONENT(Mode_4_1);

using engine::Object;
using engine::Vec3;
using Step = StepController;
namespace tween = engine::tween;

namespace {
// The oil runs from the machine's own stream (child 6) into layer 2; the
// bottle goes home turned as its rest slot is.
const Step::Pour kOil{.layer = 2, .stream = Step::Stream::None, .sound = &NVK_SoundManager::Oil_Drop,
                      .stop = &NVK_SoundManager::oil_Drop, .bursts = 0, .coins = true,
                      .home = {.slot_angles = true}};
// The kernels run from work pose 1's stream into layer 3 while the bag empties.
const Step::Pour kKernels{.layer = 3, .stream = Step::Stream::ShownAndPlayed, .sound = &NVK_SoundManager::Vegetabl_Drop,
                          .empty = Step::Empty::Drain, .empty_seconds = 4, .empty_delay = 0.4f, .bursts = 0,
                          .coins = true};
constexpr int kOilStream = 6, kPopcorn = 4, kPopping = 10;
}  // namespace

// The bottle lands first, the bag a second later; the bag's landing arms the bottle.
void Mode_4_1::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = static_cast<float>(i)}; });
}

void Mode_4_1::Tool_0(Object*) { arrive(index(), &Self::Tool_00); }
void Mode_4_1::Tool_00() {
    show(layer(kOilStream), true);
    pour(index(), kOil, &Self::Tool_000);
}
void Mode_4_1::Tool_000() {
    task_burst_at(layer(0));
    show(layer(kOilStream), false);
    pour_done(index(), kOil, &Self::Tool_0000);
}
void Mode_4_1::Tool_0000() {
    set_index(index() + 1);
    arm(index());
}

void Mode_4_1::Tool_1() { arrive(index(), &Self::Tool_11); }
void Mode_4_1::Tool_11() { pour(index(), kKernels, &Self::Tool_111); }
void Mode_4_1::Tool_111() {
    task_burst_at(layer(0));
    pour_done(index(), kKernels, &Self::Tool_1111);
}
void Mode_4_1::Tool_1111() { arm_button(door_button(), &Self::Door_On_Off); }

// The door starts the machine: the dial turns for 8 s while the oil and the
// kernels fade (10 s) and the popcorn grows (8 s).
void Mode_4_1::Door_On_Off() {
    if (isDoorOpened) return;
    play_sound(&NVK_SoundManager::Sound_7);
    play_sound(&NVK_SoundManager::Corn_Baking);
    isDoorOpened = true;
    if (Object* door = door_button()) {
        if (auto* b = door->get_component<engine::Button>()) b->set_interactable(false);
        show(door->child(0), false);
    }
    then(tween::rotate(dial(), Vec3{0, 0, 180}, 8), &Self::Level_Complete);
    fade_image(layer(2), 0, 10);
    fade_image(layer(3), 0, 10);
    tween::scale(layer(kPopcorn), 1.0f, 8);
    popCorn_Coroutine = start_routine(PopCorn_Blast_Particle());
}

engine::Routine Mode_4_1::PopCorn_Blast_Particle() {
    co_await engine::wait_seconds(1);
    show(layer(kPopping), true);
    for (;;) {
        play_particles(layer(kPopping));
        co_await engine::wait_seconds(2);
    }
}

// The dial has stopped: the machine falls quiet and the step ends, while the
// oil and kernel layers still have 2 s of their fade to go.
void Mode_4_1::Level_Complete() {
    stop_sound(&NVK_SoundManager::corn_Baking);
    if (popCorn_Coroutine) stop_routine(popCorn_Coroutine);
    popCorn_Coroutine = {};
    task_burst_at(layer(0));
    step_end();
}
