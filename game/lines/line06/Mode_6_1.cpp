#include "game/lines/line06/Mode_6_1.h"

#include "engine/ui/image.h"
#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Mode_6_1);

using engine::Object;
using engine::Vec3;
using Step = StepController;
namespace tween = engine::tween;

namespace {
const Step::Pour kFlour{.layer = 2, .stream = Step::Stream::Played, .sound = &NVK_SoundManager::Flour_Drop,
                        .empty = Step::Empty::Shrink, .bursts = 2};
const Step::Pour kWater{.layer = 3, .sound = &NVK_SoundManager::Water_Drop, .stop = &NVK_SoundManager::water_Drop};
// The milk plays the water sound and lets it run out.
const Step::Pour kMilk{.layer = 4, .stream = Step::Stream::Played, .sound = &NVK_SoundManager::Water_Drop};
const Step::Shake kSalt{.sound = &NVK_SoundManager::Salt_Drop, .layer = 5};
// Layers 0 to 5 fade out and the dough (7) in; the mixing picture (6) shows and stays.
const Step::Mix kMixer{.shown = 6, .fade_to = -2, .bursts = 1};
}  // namespace

// Tools 0 to 5 fly in 1 s each, i seconds late; the salt's landing arms the
// plate. The mixer waits for the salt.
void Mode_6_1::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = static_cast<float>(i), .moves = i < 6}; });
}

void Mode_6_1::arm_next() {
    set_index(index() + 1);
    arm(index());
}

// ---- the plate of pieces: children 3, 2 and 1 fly to work pose 0's
// children 3, 2 and 1, 1.3 s apart, each with its burst and coin.
void Mode_6_1::Tool_0(Object*) { arrive(index(), &Self::Tool_00); }
void Mode_6_1::Tool_00() { start_routine(lay_pieces()); }

engine::Routine Mode_6_1::lay_pieces() {
    Object* plate = tool(index());
    Object* pose = work_pose(index());
    if (!plate || !pose) co_return;
    show(plate->child(0), true);
    for (std::size_t i : {3u, 2u, 1u}) {
        co_await engine::wait_seconds(0.3f);
        Object* piece = plate->child(i);
        Object* spot = pose->child(i);
        if (!piece || !spot) continue;
        tween::move(piece, spot->position(), 1);
        tween::rotate(piece, spot->euler_angles(), 0.7f).delay(0.3f);
        piece->set_parent(layer(0), true);
        co_await engine::wait_seconds(1);
        task_burst_at(work_target());
        pay_task_coins();
    }
    show(plate->child(0), false);
    return_home(index(), &Self::Tool_000);
}
void Mode_6_1::Tool_000() { arm_next(); }

// ---- the egg (Index 1 after its drop): two taps, the yolk into layer 1.
void Mode_6_1::Egg(Object* egg) { place_egg(egg, index(), &Self::Brake_Egg); }
void Mode_6_1::Brake_Egg(Object* egg) { crack_egg(egg, &Self::Brake_Egg_0); }
void Mode_6_1::Brake_Egg_0(Object* egg) { open_egg(egg, layer(1), &Self::Egg_0); }
void Mode_6_1::Egg_0() { arm(2); }  // Index stays 1 until the flour's drop

// ---- flour: the pack shows its emptying picture (its child 0's) as it pours.
void Mode_6_1::Tool_2(Object*) { arrive(index(), &Self::Tool_22); }
void Mode_6_1::Tool_22() {
    Object* pack = tool(index());
    auto* image = pack ? pack->get_component<engine::Image>() : nullptr;
    auto* inside = pack && pack->child(0) ? pack->child(0)->get_component<engine::Image>() : nullptr;
    if (image && inside) image->set_sprite(inside->sprite);
    pour(index(), kFlour, &Self::Tool_222);
}
void Mode_6_1::Tool_222() { pour_done(index(), kFlour, &Self::Tool_2222); }
void Mode_6_1::Tool_2222() {
    set_index(index() + 1);
    pay_task_coins();
    arm(index());
}

void Mode_6_1::Tool_3(Object*) { arrive(index(), &Self::Tool_33); }
void Mode_6_1::Tool_33() { pour(index(), kWater, &Self::Tool_333); }
void Mode_6_1::Tool_333() { pour_done(index(), kWater, &Self::Tool_3333); }
void Mode_6_1::Tool_3333() {
    set_index(index() + 1);
    pay_task_coins();
    arm(index());
}

void Mode_6_1::Tool_4(Object*) { arrive(index(), &Self::Tool_44); }
void Mode_6_1::Tool_44() { pour(index(), kMilk, &Self::Tool_444); }
void Mode_6_1::Tool_444() { pour_done(index(), kMilk, &Self::Tool_4444); }
void Mode_6_1::Tool_4444() {
    pay_task_coins();
    arm_next();
}

// The shake point: the shaker's own world position plus 5 on x and less 5
// on y, taken as a local position.
void Mode_6_1::Tool_5(Object*) { arrive(index(), &Self::Tool_55); }
void Mode_6_1::Tool_55() {
    Object* shaker = tool(index());
    shake(index(), kSalt, shaker ? shaker->position() + Vec3{5, -5, 0} : Vec3{}, &Self::Tool_555);
}
void Mode_6_1::Tool_555() { shake_done(index(), kSalt, &Self::Tool_5555); }
// The mixer flies to its slot only now, and is armed when it lands.
void Mode_6_1::Tool_5555() {
    pay_task_coins();
    set_index(index() + 1);
    Object* mixer = tool(6);
    Object* slot = rest_slot(6);
    if (!mixer || !slot) return;
    engine::Ref<Mode_6_1> self(this);
    tween::move(mixer, slot->position(), 1).ease(Ease::OutQuad).on_complete([self] {
        if (self) self->arm(6);
    });
}

void Mode_6_1::Tool_6(Object*) { arrive(index(), &Self::Tool_66); }
void Mode_6_1::Tool_66() { mix(index(), kMixer, &Self::Tool_666); }
void Mode_6_1::Off_Fill_Imgs() { fade_layers(kMixer); }
void Mode_6_1::Tool_666() { mix_done(index(), kMixer, &Self::Tool_6666); }
void Mode_6_1::Tool_6666() { step_end(); }
