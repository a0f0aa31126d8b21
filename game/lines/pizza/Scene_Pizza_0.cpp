#include "game/lines/pizza/Scene_Pizza_0.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

COOKERY_COMPONENT(Scene_Pizza_0);

void Scene_Pizza_0::reflect(engine::Reflect<Scene_Pizza_0>& r) {
    r.inherit<StepController>()
        .method("Tool_0", &Scene_Pizza_0::Tool_0)
        .method("Tool_00", &Scene_Pizza_0::Tool_00)
        .method("Tool_000", &Scene_Pizza_0::Tool_000)
        .method("Tool_0000", &Scene_Pizza_0::Tool_0000)
        .method("Tool_1", &Scene_Pizza_0::Tool_1)
        .method("Tool_11", &Scene_Pizza_0::Tool_11)
        .method("Tool_111", &Scene_Pizza_0::Tool_111)
        .method("Tool_1111", &Scene_Pizza_0::Tool_1111)
        .method("Tool_2", &Scene_Pizza_0::Tool_2)
        .method("Tool_22", &Scene_Pizza_0::Tool_22)
        .method("Tool_222", &Scene_Pizza_0::Tool_222)
        .method("Tool_2222", &Scene_Pizza_0::Tool_2222)
        .method("Tool_3", &Scene_Pizza_0::Tool_3)
        .method("Tool_33", &Scene_Pizza_0::Tool_33)
        .method("Tool_333", &Scene_Pizza_0::Tool_333)
        .method("Tool_3333", &Scene_Pizza_0::Tool_3333)
        .method("Tool_4", &Scene_Pizza_0::Tool_4)
        .method("Tool_44", &Scene_Pizza_0::Tool_44)
        .method("Tool_444", &Scene_Pizza_0::Tool_444)
        .method("Tool_4444", &Scene_Pizza_0::Tool_4444)
        .method("Tool_5", &Scene_Pizza_0::Tool_5)
        .method("Tool_55", &Scene_Pizza_0::Tool_55)
        .method("Tool_555", &Scene_Pizza_0::Tool_555)
        .method("Tool_5555", &Scene_Pizza_0::Tool_5555)
        .method("Off_Fill_Imgs", &Scene_Pizza_0::Off_Fill_Imgs);
}

// Gathers the tools and flies them in: tool i takes i + 0.5 s (the last one
// 0.5 s), all after 1 s, OutQuad; the last tool's arrival arms tool 0.
void Scene_Pizza_0::start() {
    gather_tools();
    fly_in([](int i, int n) {
        return FlyIn{i == n - 1 ? 0.5f : static_cast<float>(i) + 0.5f, 1.0f, tween::Ease::OutQuad};
    });
}

// ---- tool 0: oil

void Scene_Pizza_0::Tool_0(Object*) {
    engine::Log::info("Index 0 called....");
    arrive(index(), "Tool_00");
}

void Scene_Pizza_0::Tool_00() {
    show(pour_stream(index()), true);
    play_sound(&NVK_SoundManager::Oil_Drop);
    grow_layer(2, 4, "Tool_000");
}

void Scene_Pizza_0::Tool_000() {
    task_burst(work_target()->position());
    show(pour_stream(index()), false);
    stop_sound(&NVK_SoundManager::oil_Drop);
    return_home(index(), "Tool_0000");
}

void Scene_Pizza_0::Tool_0000() {
    set_index(index() + 1);
    pay_task_coins();
    arm(index());
}

// ---- tool 1: flour

void Scene_Pizza_0::Tool_1(Object*) {
    engine::Log::info("Index 2 called....");
    arrive(index(), "Tool_11");
}

void Scene_Pizza_0::Tool_11() {
    play_particles(pour_stream(index()));
    play_sound(&NVK_SoundManager::Flour_Drop);
    if (Object* pack = tool(index())->child(0)) tween::scale(pack, Vec3{0, 0, 0}, 4);
    grow_layer(1, 4, "Tool_111");
}

void Scene_Pizza_0::Tool_111() {
    task_burst(work_target()->position());
    task_burst(work_target()->position());
    stop_particles(pour_stream(index()));
    return_home(index(), "Tool_1111");
}

void Scene_Pizza_0::Tool_1111() {
    pay_task_coins();
    arm(2);
}

// ---- tool 2: water

void Scene_Pizza_0::Tool_2(Object*) { arrive(index(), "Tool_22"); }

void Scene_Pizza_0::Tool_22() {
    show(pour_stream(index()), true);
    play_sound(&NVK_SoundManager::Water_Drop);
    grow_layer(3, 4, "Tool_222");
}

void Scene_Pizza_0::Tool_222() {
    task_burst(work_target()->position());
    show(pour_stream(index()), false);
    stop_sound(&NVK_SoundManager::water_Drop);
    return_home(index(), "Tool_2222");
}

void Scene_Pizza_0::Tool_2222() {
    pay_task_coins();
    arm(3);
}

// ---- tool 3: second powder (layer 1 is already full: no visible growth)

void Scene_Pizza_0::Tool_3(Object*) { arrive(index(), "Tool_33"); }

void Scene_Pizza_0::Tool_33() {
    play_particles(pour_stream(index()));
    play_sound(&NVK_SoundManager::Flour_Drop);
    grow_layer(1, 4, "Tool_333");
}

void Scene_Pizza_0::Tool_333() {
    task_burst(work_target()->position());
    stop_particles(pour_stream(index()));
    return_home(index(), "Tool_3333");
}

void Scene_Pizza_0::Tool_3333() {
    pay_task_coins();
    arm(4);
}

// ---- tool 4: salt shaker

void Scene_Pizza_0::Tool_4(Object*) { arrive(index(), "Tool_44"); }

void Scene_Pizza_0::Tool_44() {
    // The shake point is taken from the flour pack's grains, as a local position.
    Vec3 point;
    if (Object* flour = tool(1))
        if (Object* grains = flour->child(0)) point = grains->position() - Vec3{5, 5, 0};
    shake(index(), point);
    play_particles(tool(index())->child(0));
    play_sound(&NVK_SoundManager::Salt_Drop);
    grow_layer(4, 4, "Tool_444");
}

void Scene_Pizza_0::Tool_444() {
    task_burst(work_target()->position());
    stop_particles(tool(index())->child(0));
    return_home(index(), "Tool_4444");
}

void Scene_Pizza_0::Tool_4444() {
    pay_task_coins();
    arm(5);
}

// ---- tool 5: mixer

void Scene_Pizza_0::Tool_5(Object*) { arrive(index(), "Tool_55"); }

void Scene_Pizza_0::Tool_55() {
    show(effect(2), true);
    show(tool(index()), false);
    Off_Fill_Imgs();
    show(layer(5), true);
    play_sound(&NVK_SoundManager::Sound_1);
    invoke("Tool_555", 10);
}

// Every layer but the last fades out over 10 s; the finished dough (layer 6) fades in.
void Scene_Pizza_0::Off_Fill_Imgs() {
    Object* target = work_target();
    if (!target) return;
    auto layers = target->children();
    for (std::size_t k = 0; k + 1 < layers.size(); ++k) fade_image(layers[k], 0, 10);
    fade_image(layer(6), 1, 10);
}

void Scene_Pizza_0::Tool_555() {
    show(effect(2), false);
    show(tool(index()), true);
    show(layer(5), false);
    return_home(index(), "Tool_5555", true);
}

void Scene_Pizza_0::Tool_5555() { step_end(); }
