#include "game/lines/line03/Mode_3_3.h"

#include "game/framework/state/StoredKeys.h"


COOKERY_COMPONENT(Mode_3_3);

using engine::Object;
namespace tween = engine::tween;

void Mode_3_3::start() {
    if (Object* m = machine_Image_Rect.get()) {
        pot.reset(m->child(0));
        machine_Body.reset(m->child(1));
        pot_Pos.reset(m->child(2));
        dogh_Particles.reset(m->child(3));
        circles.reset(m->child(4));
    }
    ride(pot.get(), pot_Pos.get(), 1, 2, &Self::Ready_For_Work);
}

void Mode_3_3::Ready_For_Work() { arm_button(next_Btn.get(), &Self::Next_Task); }

void Mode_3_3::Next_Task() {
    play_sound(&NVK_SoundManager::Blender);
    tap_effect(next_Btn.get());
    scale_axis(stage(1), 0, 1, 1.5f);
    swapper(stage(1), true);
    after(5, &Self::Tool_0);
}

// The drum stops; stage 2 shrinks away while stage 3 grows.
void Mode_3_3::Tool_0() {
    hit_effect(pot.get());
    stop_sound(&NVK_SoundManager::blender);
    show(stage(2), true);
    show(stage(1), false);
    then(scale_axis(stage(2), 0, 0, 2.5f), &Self::Tool_00);
    scale_axis(stage(3), 0, 1, 2.5f);
    after(5, &Self::Tool_000);
}

void Mode_3_3::Tool_00() {
    play_sound(&NVK_SoundManager::Electricity);
    swapper(stage(2), false);
    swapper(stage(3), true);
}

// Stage 3 is the one whose swapper runs now: it is the one switched off
// (stage 2's has been off since the last phase).
void Mode_3_3::Tool_000() {
    swapper(stage(3), false);
    stop_sound(&NVK_SoundManager::electricity);
    show(stage(4), true);
    show(stage(3), false);
    scale_axis(stage(4), 0, 0, 2.5f);
    after(0.7f, &Self::Tool_0000);
}

Object* Mode_3_3::flavour_particles() const {
    int flavour = StoredKeys::Mixer_Flavour.get();
    Object* holder = dogh_Particles.get();
    int flavours = holder ? static_cast<int>(holder->child_count()) : 0;
    if (flavour >= 0 && flavour < flavours) return holder->child(static_cast<std::size_t>(flavour));
    engine::Log::warning(type_name() + ": the stored \"Mixer_Flavour\" " + std::to_string(flavour) +
                         " is no flavour of this machine (0 to " + std::to_string(flavours - 1) +
                         "); the dough drops without its particles");
    return nullptr;
}

void Mode_3_3::Tool_0000() {
    play_particles(flavour_particles());
    play_sound(&NVK_SoundManager::Dough_Drop);
    then(tween::scale(stage(5), 1, 5), &Self::Tool_00000);
}

// The flavour is read again as the particles stop. No task coins in this step.
void Mode_3_3::Tool_00000() {
    stop_particles(flavour_particles());
    task_burst_at(stage(3));
    if (first_end()) step_end();
}
