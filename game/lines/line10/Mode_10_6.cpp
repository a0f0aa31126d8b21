/*
 * Carries each dropped puri through its own chain of tweens: Puri() sends it into the pot,
 * dipped() on to the mouth, and eaten() removes and counts it. Several can be under way at once,
 * since they share only the count and the mouth routine.
 */
#include "game/lines/line10/Mode_10_6.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"

COOKERY_COMPONENT(Mode_10_6);

using engine::Object;
namespace tween = engine::tween;

namespace {
constexpr int kPot = 0, kPlate = 1;

void set_sprite(Object* o, const std::string& sprite) {
    if (auto* image = o ? o->get_component<engine::Image>() : nullptr) image->set_sprite(sprite);
}
}  // namespace

void Mode_10_6::start() {
    gather_tools();
    fly_in(FlyIn::line_up);
}

void Mode_10_6::Ready_For_Work() { arm_children(tool(kPlate)); }

// Into the pot: a burst there, task coins, and the puri shrinks away as it
// dips in.
void Mode_10_6::Puri(Object* puri) {
    Object* dip = tool(kPot) ? tool(kPot)->child(0) : nullptr;
    if (!puri || !dip) return;
    task_burst_at(dip);
    pay_task_coins();
    if (auto* animator = puri->get_component<engine::Animator>()) animator->set_enabled(false);
    // 0.6 s of delay and 0.4 s of shrinking add up to the 1 s move, so the puri vanishes just as
    // it reaches the dip point.
    tween::scale(puri, 0, 0.4f).delay(0.6f);
    // The callback runs a second later, so it holds Refs and checks them again; a null controller
    // or puri ends the chain there.
    engine::Ref<Mode_10_6> self(this);
    engine::Ref<Object> served(puri);
    tween::move(puri, dip->position(), 1).on_complete([self, served] {
        if (Mode_10_6* s = self.get()) s->dipped(served.get());
    });
}

// Out of the pot filled with water, up to the mouth.
void Mode_10_6::dipped(Object* puri) {
    if (!puri) return;
    // The mouth opens as the puri leaves the pot: the flight takes 1 s and the mouth stays open
    // 1.2 s, so it closes 0.2 s after the arrival.
    Character_Eating();
    set_sprite(puri, pani_Puri);
    tween::scale(puri, 1, 0.4f);
    if (!mouth_Pos) return;
    engine::Ref<Mode_10_6> self(this);
    engine::Ref<Object> served(puri);
    tween::move(puri, mouth_Pos->position(), 1).on_complete([self, served] {
        if (Mode_10_6* s = self.get()) s->eaten(served.get());
    });
}

// Arrivals at the mouth are counted: the sixth ends the line.
void Mode_10_6::eaten(Object* puri) {
    if (puri) world().destroy(puri);
    ++count;
    play_sound(&NVK_SoundManager::Sound_9);
    if (count != kPuris) return;
    pay_step_coins();
    play_particles(effect(1));
    line_end();
}

void Mode_10_6::Character_Eating() {
    // A puri that follows closely restarts the 1.2 s; otherwise the earlier routine would close
    // the mouth too soon for it.
    if (isActive.running()) stop_routine(isActive);
    isActive = start_routine(Start_Blinking());
}

Object* Mode_10_6::mouth() const { return charater ? charater->child(1) : nullptr; }

engine::Routine Mode_10_6::Start_Blinking() {
    set_sprite(mouth(), mouth_Open);
    co_await engine::wait_seconds(1.2f);
    set_sprite(mouth(), mouth_Close);
    isActive = {};
}
