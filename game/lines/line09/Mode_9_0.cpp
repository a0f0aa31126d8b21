#include "game/lines/line09/Mode_9_0.h"

#include "game/lines/common/Mix.h"
#include "game/lines/pizza/Scene_Pizza_0.h"

COOKERY_COMPONENT(Mode_9_0);

using engine::Object;
using engine::Vec3;
using Pizza = Scene_Pizza_0;
namespace tween = engine::tween;

namespace {
// Every layer but the last (0 to 12) fades out and the batter in; layer 12 shows.
const StepController::Mix kMixer{.shown = 12, .bursts = 1};
constexpr int kEggs = 3;
}  // namespace

// Tools 0 to 6 fly in 1 s each, i seconds late; the landing of the bowl of
// pieces arms the oil. The mixer waits for the pieces.
void Mode_9_0::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = static_cast<float>(i), .moves = i < 7}; });
}

Object* Mode_9_0::egg(int i) const {
    Object* holder = tool(5);
    return holder && i >= 0 ? holder->child(static_cast<std::size_t>(i)) : nullptr;
}

// ---- tools 0 to 4 as the pizza's (its layers, sounds and coins), turned bursts.
void Mode_9_0::Tool_0(Object*) {
    engine::Log::info("Index 0 called....");
    arrive(index(), &Self::Tool_00);
}
void Mode_9_0::Tool_00() { pour(index(), Pizza::kOil, &Self::Tool_000); }
void Mode_9_0::Tool_000() { pour_done(index(), Pizza::kOil, &Self::Tool_0000); }
void Mode_9_0::Tool_0000() {
    set_index(index() + 1);
    pay_task_coins();
    arm(index());
}

void Mode_9_0::Tool_1(Object*) {
    engine::Log::info("Index 2 called....");
    arrive(index(), &Self::Tool_11);
}
void Mode_9_0::Tool_11() { pour(index(), Pizza::kFlour, &Self::Tool_111); }
void Mode_9_0::Tool_111() { pour_done(index(), Pizza::kFlour, &Self::Tool_1111); }
void Mode_9_0::Tool_1111() {
    pay_task_coins();
    arm(2);
}

void Mode_9_0::Tool_2(Object*) { arrive(index(), &Self::Tool_22); }
void Mode_9_0::Tool_22() { pour(index(), Pizza::kWater, &Self::Tool_222); }
void Mode_9_0::Tool_222() { pour_done(index(), Pizza::kWater, &Self::Tool_2222); }
void Mode_9_0::Tool_2222() {
    pay_task_coins();
    arm(3);
}

void Mode_9_0::Tool_3(Object*) { arrive(index(), &Self::Tool_33); }
void Mode_9_0::Tool_33() { pour(index(), Pizza::kPowder, &Self::Tool_333); }
void Mode_9_0::Tool_333() { pour_done(index(), Pizza::kPowder, &Self::Tool_3333); }
void Mode_9_0::Tool_3333() {
    pay_task_coins();
    arm(4);
}

// The shake point: the shaker's own world position less 5 on x and y, taken
// as a local position.
void Mode_9_0::Tool_4(Object*) { arrive(index(), &Self::Tool_44); }
void Mode_9_0::Tool_44() {
    Object* shaker = tool(index());
    shake(index(), Pizza::kSalt, shaker ? shaker->position() - Vec3{5, 5, 0} : Vec3{}, &Self::Tool_444);
}
void Mode_9_0::Tool_444() { shake_done(index(), Pizza::kSalt, &Self::Tool_4444); }
void Mode_9_0::Tool_4444() {
    pay_task_coins();
    arm(egg(0));
}

// ---- the eggs, one at a time, all cracked at work pose 5; the yolks land
// in layers 5, 6 and 7 in egg order.
void Mode_9_0::Egg(Object* e) { place_egg(e, 5, &Self::Brake_Egg); }
void Mode_9_0::Brake_Egg(Object* e) {
    ++egg_Count;
    crack_egg(e, &Self::Brake_Egg_0);
}
void Mode_9_0::Brake_Egg_0(Object* e) { open_egg(e, layer(egg_Count + 4), &Self::Egg_0); }
void Mode_9_0::Egg_0() {
    if (egg_Count < kEggs) arm(egg(egg_Count));
    else arm(6);
}

// ---- the bowl of pieces: four pieces 0.5 s apart, each landing on its own
// layer with a burst; then the bowl leaves and the mixer comes.
void Mode_9_0::Tool_6(Object*) { arrive(index(), &Self::Tool_66); }
void Mode_9_0::Tool_66() { start_routine(lay_pieces()); }

engine::Routine Mode_9_0::lay_pieces() {
    Object* bowl = tool(6);
    for (int k = 0; k < 4 && bowl; ++k) {
        Object* piece = bowl->child(static_cast<std::size_t>(k));
        Object* into = layer(k + 8);
        if (piece && into) {
            engine::Ref<Mode_9_0> self(this);
            engine::Ref<Object> p(piece), l(into);
            tween::move(piece, into->position(), 0.5f).on_complete([self, p, l] {
                if (!self || !p || !l) return;
                show(p.get(), false);
                show(l.get(), true);
                self->task_burst_at(self->work_target());
            });
        }
        co_await engine::wait_seconds(0.5f);
    }
    after(1, &Self::Tool_666);
}

void Mode_9_0::Tool_666() {
    task_burst_at(work_target());
    Object* bowl = tool(6);
    tween::rotate_local(bowl, {}, 1);
    then(tween::move_x(bowl, kitchen_x(-20), 1).ease(Ease::InOutBack), &Self::Tool_6666);
}
// The bowl is gone: the mixer flies to its slot; its landing pays the
// pieces' coin and arms it.
void Mode_9_0::Tool_6666() {
    Object* mixer = tool(7);
    Object* slot = rest_slot(7);
    if (!mixer || !slot) return;
    engine::Ref<Mode_9_0> self(this);
    tween::move(mixer, slot->position(), 1).ease(Ease::OutQuad).on_complete([self] {
        if (!self) return;
        self->pay_task_coins();
        self->arm(7);
    });
}

// ---- the mixer: 10 s, then a burst (the pizza's makes none) and home.
void Mode_9_0::Tool_7(Object*) { arrive(index(), &Self::Tool_77); }
void Mode_9_0::Tool_77() { mix(index(), kMixer, &Self::Tool_777); }
void Mode_9_0::Off_Fill_Imgs() { fade_layers(kMixer); }
void Mode_9_0::Tool_777() { mix_done(index(), kMixer, &Self::Tool_7777); }
void Mode_9_0::Tool_7777() { step_end(); }
