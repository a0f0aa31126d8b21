#include "game/lines/line04/Mode_4_2.h"

#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/step_screen/Timer.h"

COOKERY_COMPONENT(Mode_4_2);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

// Every bucket drops onto the stack, the last one first; the first comes in after 1 s.
void Mode_4_2::start() {
    gather_tools();
    const int n = static_cast<int>(Tools.size());
    popCorn_Count = n - 1;
    Object* stack = rest_slot(0);
    for (int i = 0; i < n && stack; ++i)
        tween::move(tool(i), stack->position(), 0.5f).delay(static_cast<float>(n - i) * 0.1f).ease(Ease::InQuad);
    after(1, &StepController::Ready_For_Work);
}

// The bucket in turn jumps to the spout, spinning twice and squashing on the way.
void Mode_4_2::Ready_For_Work() {
    restart_idle_hint();
    Object* b = bucket();
    Object* spot = rest_slot(1);
    if (!b || !spot) return;
    engine::Ref<Mode_4_2> self(this);
    engine::Ref<Object> at(b);
    tween::jump(b, spot->position(), 2, 1, 0.7f)
        .ease(Ease::InOutSine)
        .on_start([at] {
            if (!at) return;
            tween::rotate(at.get(), Vec3{0, 0, -720}, 0.7f, tween::RotateMode::FastBeyond360).on_complete([] {
                play_sound(&NVK_SoundManager::Corn_inComing);
            });
            tween::scale(at.get(), Vec3{1.1f, 0.9f, 1}, 0.2f).loops(2, tween::LoopType::Yoyo);
        })
        .on_complete([self, at] {
            Mode_4_2* c = self.get();
            if (!c || !at) return;
            c->on_click(c->dispense_button(), &Self::PopCorn_Click);
            set_flag(at.get(), kPressed);
            c->after(0.5f, &Self::Set_Animation_Off);
        });
}

void Mode_4_2::Set_Animation_Off() { set_flag(bucket(), kNormal); }

void Mode_4_2::PopCorn_Click() {
    show(tap_hint(), false);
    play_sound(&NVK_SoundManager::Corn_Click);
    restart_idle_hint();
    ++click_Count;
    set_flag(machine(), kPressed);
    set_flag_after(machine(), kNormal, 0.5f);
    Object* b = bucket();
    tween::scale(b ? b->child(0) : nullptr, static_cast<float>(click_Count) / kPressesPerBucket, 1);
    if (click_Count < kPressesPerBucket) return;
    click_Count = 0;
    task_burst_at(b);
    pay_task_coins();
    clear_clicks(dispense_button());
    Send_To_Screen_Out();
    stop_idle_hint();
}

// A full bucket spins once, shrinks to half and flies out to the left.
void Mode_4_2::Send_To_Screen_Out() {
    Object* b = bucket();
    if (!b) return;
    tween::rotate(b, Vec3{0, 0, 360}, 0.5f, tween::RotateMode::FastBeyond360).ease(Ease::InBack);
    tween::scale(b, 0.5f, 1).ease(Ease::InExpo).on_complete([] { play_sound(&NVK_SoundManager::Corn_outGoing); });
    then(tween::move_x(b, -30, 2).ease(Ease::InBack), &Self::Send_To_Screen_Out_0);
}

// The first bucket out brings Next in and starts the countdown; the others
// are filled against it. The last one pays the step coins and stops it.
void Mode_4_2::Send_To_Screen_Out_0() {
    const bool first_out = popCorn_Count == static_cast<int>(Tools.size()) - 1;
    --popCorn_Count;
    if (first_out) {
        if (GameHandler* h = GameHandler::instance.get()) h->onComplete_level();
        if (Timer* t = Timer::Instance.get()) t->StartTimer();
    }
    if (popCorn_Count >= 0) {
        Ready_For_Work();
        return;
    }
    stop_idle_hint();
    pay_step_coins();
    play_sound(&NVK_SoundManager::Sound_3);
    play_particles(effect(1));
    if (Timer* t = Timer::Instance.get()) t->StopTimer();
}
