/*
 * Works through the cobs in a loop of phases: Ready_For_Work arms a tray cob, Corn moves it to the
 * sheller, Brake_Corn counts its taps, and Brake_Corn_00 arms the next cob or ends the step.
 * corn_Count indexes both tray and sheller, so it may change only once the outgoing cob has been
 * dealt with.
 */
#include "game/lines/line04/Mode_4_0.h"

#include "engine/ui/image.h"

COOKERY_COMPONENT(Mode_4_0);

using engine::Object;
namespace tween = engine::tween;

Object* Mode_4_0::sheller_cob(int i) const {
    // A negative index is refused before the cast can turn it into a huge unsigned one.
    return sheller() && i >= 0 ? sheller()->child(static_cast<std::size_t>(i)) : nullptr;
}
Object* Mode_4_0::tap_hint() const { return sheller() ? sheller()->child(4) : nullptr; }

// The tray flies onto the counter; its landing arms the first cob.
void Mode_4_0::start() {
    gather_tools();
    fly_in([](int, int) { return FlyIn{}; });
}

void Mode_4_0::Ready_For_Work() { arm(tray() ? tray()->child(static_cast<std::size_t>(corn_Count)) : nullptr); }

void Mode_4_0::Corn(Object* cob) {
    show(cob, false);
    Corn_00(cob);
}

// The same cob appears in the sheller and waits for its first tap.
void Mode_4_0::Corn_00(Object* cob) {
    Object* in_sheller = sheller_cob(corn_Count);
    show(in_sheller, true);
    on_click(in_sheller, &Mode_4_0::Brake_Corn, cob);
    show(tap_hint(), true);
}

void Mode_4_0::Brake_Corn(Object*) {
    ++corn_Click_Count;
    ++total_Click_Count;
    play_sound(&NVK_SoundManager::Corn_Click);
    show(tap_hint(), false);
    restart_idle_hint();
    Object* cob = sheller_cob(corn_Count);
    if (auto* img = cob ? cob->get_component<engine::Image>() : nullptr) {
        if (corn_Click_Count < static_cast<int>(corn_Sprites.size()))
            img->set_sprite(corn_Sprites[static_cast<std::size_t>(corn_Click_Count)]);
    }
    play_particles(sheller() ? sheller()->child(3) : nullptr);
    // The pile grows with the taps of the whole step: the fifth aims at 5/12, about 0.42. The cast
    // keeps the division from truncating to 0.
    tween::scale(layer(0), static_cast<float>(total_Click_Count) / kTaps, 1);
    if (corn_Click_Count < kTapsPerCob) return;
    corn_Click_Count = 0;
    task_burst_at(work_target());
    pay_task_coins();
    // This tap has already restarted the hint timer above, so it is stopped again before the cob
    // leaves.
    stop_idle_hint();
    show(tap_hint(), false);
    Brake_Corn_0();
}

// The shelled cob leaves to the left; the next one is armed at once.
void Mode_4_0::Brake_Corn_0() {
    Object* cob = sheller_cob(corn_Count);
    clear_clicks(cob);
    tween::move_x(cob, -40, 1).ease(Ease::InBack);
    after(0.5f, &Self::Sound_After_Delay);
    Brake_Corn_00();
}

void Mode_4_0::Brake_Corn_00() {
    --corn_Count;
    if (corn_Count < 0) step_end();
    else Ready_For_Work();
}

void Mode_4_0::Sound_After_Delay() { play_sound(&NVK_SoundManager::Corn_outGoing); }
