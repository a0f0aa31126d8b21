#include "game/lines/line02/Mode_2_1.h"

#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"

COOKERY_COMPONENT(Mode_2_1);

using engine::Object;
using Step = StepController;
namespace tween = engine::tween;

namespace {
// The pot is turned to its pose's angles, as are the pouring tools.
const Step::Arrive kAtPoseAngles{.pose_angles = true};
const Step::Pour kWater{.layer = 0, .sound = &NVK_SoundManager::Water_Drop, .stop = &NVK_SoundManager::water_Drop,
                        .coins = true};
const Step::Pour kFlour{.layer = 1, .sound = &NVK_SoundManager::Flour_Drop, .coins = true};
const Step::Pour kPowder{.layer = 2, .sound = &NVK_SoundManager::Flour_Drop, .coins = true};
// Layers 0 to 3 fade out, the dish (4) fades in, the stirring picture (5) shows.
const Step::Mix kStirring{.fade_to = 4, .fade_in = 4, .sound_times = 5};
// The plate slides off to the left and does not come back.
constexpr float kPlateExit = -20;
}  // namespace

// Tools 0 to 4 fly in; the spoon (5) waits where the scene put it until the
// plate has gone. The knob is the opener: nothing is armed yet.
void Mode_2_1::start() {
    bind_stove(&Self::Stove_On_Off);
    gather_tools();
    fly_in(
        [](int i, int n) {
            FlyIn f = FlyIn::line_up(i, n);
            f.moves = i < 5;
            return f;
        },
        nullptr);
}

void Mode_2_1::Stove_On_Off() { press_stove(); }

void Mode_2_1::Tool_0(Object*) { arrive(0, &Self::Tool_0000, kAtPoseAngles); }
void Mode_2_1::Tool_0000() {
    show(half_pot.get(), true);
    arm(1);
}

void Mode_2_1::Tool_1(Object*) { arrive(1, &Self::Tool_11, kAtPoseAngles); }
void Mode_2_1::Tool_11() { pour(1, kWater, &Self::Tool_111); }
void Mode_2_1::Tool_111() { pour_done(1, kWater, &Self::Tool_1111); }
void Mode_2_1::Tool_1111() { arm(2); }

void Mode_2_1::Tool_2(Object*) { arrive(2, &Self::Tool_22, kAtPoseAngles); }
void Mode_2_1::Tool_22() { pour(2, kFlour, &Self::Tool_222); }
void Mode_2_1::Tool_222() { pour_done(2, kFlour, &Self::Tool_2222); }
void Mode_2_1::Tool_2222() { arm(3); }

void Mode_2_1::Tool_3(Object*) { arrive(3, &Self::Tool_33); }
void Mode_2_1::Tool_33() { start_routine(drop_pieces()); }

// Piece i flies to slot i of layer 3 in 0.5 s; landed, it hides, the slot's
// picture shows and a burst appears. 0.5 s between pieces; 1 s after the
// third pause the plate is done.
engine::Routine Mode_2_1::drop_pieces() {
    Object* plate = tool(3);
    Object* slots = layer(3);
    for (int i = 0; i < 3 && plate && slots; ++i) {
        Object* piece = plate->child(static_cast<std::size_t>(i));
        Object* slot = slots->child(static_cast<std::size_t>(i));
        if (piece && slot) {
            engine::Ref<Mode_2_1> self(this);
            engine::Ref<Object> piece_ref(piece), slot_ref(slot);
            tween::move(piece, slot->position(), 0.5f).on_complete([self, piece_ref, slot_ref] {
                Mode_2_1* s = self.get();
                if (!s || !piece_ref || !slot_ref) return;
                show(piece_ref.get(), false);
                show(slot_ref.get(), true);
                s->task_burst_at(s->work_target());
            });
        }
        co_await engine::wait_seconds(0.5f);
    }
    after(1, &Self::Tool_333);
}

void Mode_2_1::Tool_333() {
    pay_task_coins();
    tween::rotate_local(tool(3), {0, 0, 0}, 1);
    then(tween::move_x(tool(3), kitchen_x(kPlateExit), 1).ease(Ease::InOutBack), &Self::Tool_3333);
}

void Mode_2_1::Tool_3333() {
    if (tool(5) && rest_slot(5)) tween::move(tool(5), rest_slot(5)->position(), 1).ease(Ease::OutBounce);
    arm(4);
}

void Mode_2_1::Tool_4(Object*) { arrive(4, &Self::Tool_44, kAtPoseAngles); }
void Mode_2_1::Tool_44() { pour(4, kPowder, &Self::Tool_444); }
void Mode_2_1::Tool_444() { pour_done(4, kPowder, &Self::Tool_4444); }
void Mode_2_1::Tool_4444() { arm(5); }

void Mode_2_1::Tool_5(Object*) { arrive(5, &Self::Tool_55); }
void Mode_2_1::Tool_55() { mix(5, kStirring, &Self::Tool_555); }
void Mode_2_1::Tool_555() { mix_done(5, kStirring, &Self::Tool_5555); }
void Mode_2_1::Tool_5555() { step_end(); }

// Nothing calls it: the piece slots and the dish fade out, the stirring in.
void Mode_2_1::Off_Fill_Imgs_1() {
    fade_image(layer(3), 0, 4);
    fade_image(layer(4), 0, 4);
    fade_image(layer(5), 1, 4);
}
