#include "game/pastry/mix2_scene.h"

#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(mix2_scene);

using velkor_namespace::Config;
using engine::wait_seconds;

void mix2_scene::reflect(engine::Reflect<mix2_scene>& r) {
    r.method("cheese_button", &mix2_scene::cheese_button)
        .method("egg_break", &mix2_scene::egg_break)
        .method("next", &mix2_scene::next);
}

void mix2_scene::awake() {
    Config::_change_layer("mix_0", 4);
    Config::_change_layer("mix_1", 5);
    Config::_change_layer("mix_2", 6);
}

void mix2_scene::cheese_button() { start_routine(cut_cheese()); }

engine::Routine mix2_scene::cut_cheese() {
    Config::_change_layer("indication (1)", -1);
    pastry::scene_sound("click");
    Config::_Button_Enable("cheese", false);
    Config::_Animation_Enable("knife", true);
    co_await wait_seconds(0.75f);
    struct Cut {
        const char *piece, *slot;
        float after;
    };
    constexpr Cut cuts[] = {{"cut_cheese (2)", "cut_cheese_pos3", 0.75f},
                            {"cut_cheese (1)", "cut_cheese_pos2", 0.75f},
                            {"cut_cheese", "cut_cheese_pos", 0.3f}};
    for (const Cut& c : cuts) {
        pastry::scene_sound("cut");
        Config::_Move(c.piece, c.slot, 0.5f);
        co_await wait_seconds(0.5f);
        Config::_Sprite_Renderer_Enable(c.slot, true);
        Config::_Sprite_Renderer_Enable(c.piece, false);
        co_await wait_seconds(c.after);
    }
    Config::_Animation_Enable("knife", false);
    Config::_Move_X("knife", 15.14f, 0.5f);
    pastry::scene_particle("Hit_03");
    pastry::scene_sound("task");
    co_await wait_seconds(0.5f);
    Config::_Move_X("cheese", 5.14f, 0.5f);
    pastry::hint("egg");
}

void mix2_scene::egg_break() { start_routine(crack_egg()); }

engine::Routine mix2_scene::crack_egg() {
    pastry::scene_sound("egg_craker (1)");
    Config::_Button_Enable("egg", false);
    Config::_Sprite_Renderer_Enable("egg", false);
    Config::_Animation_Enable("egg_right", true);
    co_await wait_seconds(1);
    Config::_Animation_Enable("egg_right", false);
    Config::_Sprite_Renderer_Enable("egg_inner", false);
    Config::_Sprite_Renderer_Enable("egg_bowl", true);
    Config::_Move_X("egg_right", 4, 0.5f);
    pastry::hint("jug");
    pastry::scene_particle("Hit_03");
    pastry::scene_sound("task");
}

// The next button stays on here.
void mix2_scene::next() { velkor_namespace::Config::Load_Scene(4); }
