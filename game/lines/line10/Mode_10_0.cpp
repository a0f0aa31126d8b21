#include "game/lines/line10/Mode_10_0.h"

#include "engine/ui/image.h"
#include "game/framework/state/Preferences.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Mode_10_0);

using engine::Vec3;
using Step = StepController;

namespace {
// Each tool's turn on its work pose (local z angle).
constexpr float kTilt[] = {78.46f, 92.15f, 65.112f, 78.46f, 125, 125};

// The pours fill their picture; the bursts wait for the next phase.
const Step::Pour kOil{.sound = &NVK_SoundManager::Oil_Drop, .stop = &NVK_SoundManager::oil_Drop, .bursts = 0};
const Step::Pour kFlour{.sound = &NVK_SoundManager::Flour_Drop, .bursts = 0};
// The jug pours with the oil sound, stopped when it is done.
const Step::Pour kWater = kOil;
// The salt swings six times (3 s) and grows no layer; the swings' end goes on.
const Step::Shake kSalt{.swing_seconds = 0.5f, .swings = 6, .grains = Step::Stream::Shown,
                        .sound = &NVK_SoundManager::Salt_Drop, .layer = -1, .done_on_swings = true, .bursts = 0};
constexpr float kKneadSeconds = 8;

Vec3 tilt(int n) { return {0, 0, kTilt[n]}; }
}  // namespace

void Mode_10_0::start() {
    // Opening the line's first step stores the line and its loss count.
    Preferences* prefs = Preferences::Instance();
    prefs->Level_Part_1(10);
    prefs->ModeLossCount(0);
    gather_tools();
    fly_in(FlyIn::line_up);
}

void Mode_10_0::set_jug(const std::string& sprite) {
    if (auto* image = tool(2) ? tool(2)->get_component<engine::Image>() : nullptr) image->set_sprite(sprite);
}

void Mode_10_0::Tool_0() { turn(0, tilt(0), 1, &Self::Tool_00); }
void Mode_10_0::Tool_00() { pour(0, kOil, &Self::Tool_000, oil_Img.get()); }
void Mode_10_0::Tool_000() { pour_done(0, kOil, &Self::Tool_0000, oil_Img.get()); }
void Mode_10_0::Tool_0000() { finish_task(1); }

void Mode_10_0::Tool_1() { turn(1, tilt(1), 1, &Self::Tool_11); }
void Mode_10_0::Tool_11() { pour(1, kFlour, &Self::Tool_111, floor_Img.get()); }
void Mode_10_0::Tool_111() { pour_done(1, kFlour, &Self::Tool_1111, floor_Img.get()); }
void Mode_10_0::Tool_1111() { finish_task(2); }

void Mode_10_0::Tool_2() { turn(2, tilt(2), 1, &Self::Tool_22); }
void Mode_10_0::Tool_22() {
    set_jug(pouring_Water_Jug_Sprite);
    pour(2, kWater, &Self::Tool_222, water_Img.get());
}
void Mode_10_0::Tool_222() {
    set_jug(full_Water_Jug_Sprite);
    pour_done(2, kWater, &Self::Tool_2222, water_Img.get());
}
void Mode_10_0::Tool_2222() { finish_task(3); }

void Mode_10_0::Tool_3() { turn(3, tilt(3), 1, &Self::Tool_33); }
void Mode_10_0::Tool_33() { pour(3, kFlour, &Self::Tool_333, suji_Img.get()); }
void Mode_10_0::Tool_333() { pour_done(3, kFlour, &Self::Tool_3333, suji_Img.get()); }
void Mode_10_0::Tool_3333() { finish_task(4); }

void Mode_10_0::Tool_4() { turn(4, tilt(4), 1, &Self::Tool_44); }
void Mode_10_0::Tool_44() { shake(4, kSalt, tool(4)->local_position() - Vec3{30, 30, 0}, &Self::Tool_444); }
void Mode_10_0::Tool_444() { shake_done(4, kSalt, &Self::Tool_4444); }
void Mode_10_0::Tool_4444() { finish_task(5); }

void Mode_10_0::Tool_5() { turn(5, tilt(5), 1, &Self::Tool_55); }
void Mode_10_0::Tool_55() {
    show(starParticle.get(), true);
    show(tool(5), false);
    Off_Fill_Imgs();
    show(mixture_Img.get(), true);
    play_sound(&NVK_SoundManager::Sound_1);
    after(kKneadSeconds, &Self::Tool_555);
}
// The four pours fade out in 4 s while the dough fades in over 7 s.
void Mode_10_0::Off_Fill_Imgs() {
    for (auto* poured : {oil_Img.get(), floor_Img.get(), water_Img.get(), suji_Img.get()}) fade_image(poured, 0, 4);
    fade_image(dough_Img.get(), 1, 7);
}
// The step coins fly as the kneading tool leaves; the Next button follows
// when it is home.
void Mode_10_0::Tool_555() {
    show(starParticle.get(), false);
    show(tool(5), true);
    show(mixture_Img ? mixture_Img->child(0) : nullptr, false);
    return_home(5, &Self::Tool_5555);
    pay_step_coins();
}
void Mode_10_0::Tool_5555() { complete_step(&NVK_SoundManager::Sound_2); }
