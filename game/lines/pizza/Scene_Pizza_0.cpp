#include "game/lines/pizza/Scene_Pizza_0.h"

#include "game/lines/common/Mix.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/Shake.h"

COOKERY_COMPONENT(Scene_Pizza_0);

using engine::Object;
using engine::Vec3;
using Step = StepController;

const Step::Pour Scene_Pizza_0::kOil{.layer = 2, .sound = &NVK_SoundManager::Oil_Drop,
                                     .stop = &NVK_SoundManager::oil_Drop};
const Step::Pour Scene_Pizza_0::kFlour{.layer = 1, .stream = Step::Stream::Played,
                                       .sound = &NVK_SoundManager::Flour_Drop, .empty = Step::Empty::Shrink,
                                       .bursts = 2};
const Step::Pour Scene_Pizza_0::kWater{.layer = 3, .sound = &NVK_SoundManager::Water_Drop,
                                       .stop = &NVK_SoundManager::water_Drop};
// Layer 1 is already full after the flour: no visible growth, the full 4 s all the same.
const Step::Pour Scene_Pizza_0::kPowder{.layer = 1, .stream = Step::Stream::Played,
                                        .sound = &NVK_SoundManager::Flour_Drop};
const Step::Shake Scene_Pizza_0::kSalt{.sound = &NVK_SoundManager::Salt_Drop, .layer = 4};

namespace {
const Step::Mix kMixer{};  // every layer but the last fades out, the dough (6) in; layer 5 shown
}  // namespace

// Tool i flies in i + 0.5 s (the last one 0.5 s), all after 1 s, OutQuad;
// the last tool's arrival arms tool 0.
void Scene_Pizza_0::start() {
    gather_tools();
    fly_in([](int i, int n) { return FlyIn{.duration = i == n - 1 ? 0.5f : i + 0.5f, .delay = 1}; });
}

void Scene_Pizza_0::Tool_0(Object*) {
    engine::Log::info("Index 0 called....");
    arrive(index(), &Self::Tool_00);
}
void Scene_Pizza_0::Tool_00() { pour(index(), kOil, &Self::Tool_000); }
void Scene_Pizza_0::Tool_000() { pour_done(index(), kOil, &Self::Tool_0000); }
void Scene_Pizza_0::Tool_0000() {
    set_index(index() + 1);
    pay_task_coins();
    arm(index());
}

void Scene_Pizza_0::Tool_1(Object*) {
    engine::Log::info("Index 2 called....");
    arrive(index(), &Self::Tool_11);
}
void Scene_Pizza_0::Tool_11() { pour(index(), kFlour, &Self::Tool_111); }
void Scene_Pizza_0::Tool_111() { pour_done(index(), kFlour, &Self::Tool_1111); }
void Scene_Pizza_0::Tool_1111() {
    pay_task_coins();
    arm(2);
}

void Scene_Pizza_0::Tool_2(Object*) { arrive(index(), &Self::Tool_22); }
void Scene_Pizza_0::Tool_22() { pour(index(), kWater, &Self::Tool_222); }
void Scene_Pizza_0::Tool_222() { pour_done(index(), kWater, &Self::Tool_2222); }
void Scene_Pizza_0::Tool_2222() {
    pay_task_coins();
    arm(3);
}

void Scene_Pizza_0::Tool_3(Object*) { arrive(index(), &Self::Tool_33); }
void Scene_Pizza_0::Tool_33() { pour(index(), kPowder, &Self::Tool_333); }
void Scene_Pizza_0::Tool_333() { pour_done(index(), kPowder, &Self::Tool_3333); }
void Scene_Pizza_0::Tool_3333() {
    pay_task_coins();
    arm(4);
}

void Scene_Pizza_0::Tool_4(Object*) { arrive(index(), &Self::Tool_44); }
// The shake point is the flour pack's grains less 5 on x and y, taken as a local position.
void Scene_Pizza_0::Tool_44() {
    Object* grains = tool(1) ? tool(1)->child(0) : nullptr;
    shake(index(), kSalt, grains ? grains->position() - Vec3{5, 5, 0} : Vec3{}, &Self::Tool_444);
}
void Scene_Pizza_0::Tool_444() { shake_done(index(), kSalt, &Self::Tool_4444); }
void Scene_Pizza_0::Tool_4444() {
    pay_task_coins();
    arm(5);
}

void Scene_Pizza_0::Tool_5(Object*) { arrive(index(), &Self::Tool_55); }
void Scene_Pizza_0::Tool_55() { mix(index(), kMixer, &Self::Tool_555); }
void Scene_Pizza_0::Off_Fill_Imgs() { fade_layers(kMixer); }
void Scene_Pizza_0::Tool_555() { mix_done(index(), kMixer, &Self::Tool_5555); }
void Scene_Pizza_0::Tool_5555() { step_end(); }
