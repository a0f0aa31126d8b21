#include "game/lines/line02/Mode_2_2.h"

#include "game/lines/common/Pour.h"

COOKERY_COMPONENT(Mode_2_2);

using engine::Object;
using Step = StepController;

namespace {
// The stream shows and runs out to its full length in 0.5 s; the bowl's
// content grows in 4 s. The oil's sound loops until the pour is done.
const Step::Pour kBottle{.sound = &NVK_SoundManager::Oil_Drop, .stop = &NVK_SoundManager::oil_Drop,
                         .burst_at = Step::BurstAt::None, .coins = true};
constexpr float kStreamSeconds = 0.5f;
}  // namespace

// Both fly in at once; bottle 1's landing arms bottle 0.
void Mode_2_2::start() {
    gather_tools();
    fly_in([](int, int) { return FlyIn{}; });
}

void Mode_2_2::bottle_pours(Phase done) {
    int n = index();
    pour(n, kBottle, done, bowl(n) ? bowl(n)->child(0) : nullptr);
    tween_fill(pour_stream(n), Fill::Amount, 1, kStreamSeconds);
}

void Mode_2_2::bottle_done(Phase next) {
    int n = index();
    task_burst_at(bowl(n));
    pour_done(n, kBottle, next, bowl(n) ? bowl(n)->child(0) : nullptr);
}

void Mode_2_2::Tool_0(Object*) { arrive(index(), &Self::Tool_00); }
void Mode_2_2::Tool_00() { bottle_pours(&Self::Tool_000); }
void Mode_2_2::Tool_000() { bottle_done(&Self::Tool_0000); }
void Mode_2_2::Tool_0000() {
    show(tool(index()), false);
    set_index(index() + 1);
    show(tool(index()), true);
    arm(index());
}

void Mode_2_2::Tool_1(Object*) { arrive(index(), &Self::Tool_11); }
void Mode_2_2::Tool_11() { bottle_pours(&Self::Tool_111); }
void Mode_2_2::Tool_111() { bottle_done(&Self::Tool_1111); }
void Mode_2_2::Tool_1111() { step_end(); }
