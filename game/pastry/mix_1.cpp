#include "game/pastry/mix_1.h"

#include "engine/input/input.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(mix_1);

using velkor_namespace::Config;

void mix_1::reflect(engine::Reflect<mix_1>& r) {
    r.field("bg_sprite", &mix_1::bg_sprite).method("bg_change", &mix_1::bg_change).method("next", &mix_1::next);
}

void mix_1::update() {
    if (engine::Input::get_key_down(engine::Key::Escape)) Config::Load_Scene(0);
}

void mix_1::bg_change() {
    pastry::scene_sound("fixsound (1)");
    Config::_Sprite_Renderer_Enable("indication", false);
    Config::_Animation_Enable("indication (1)", true);
    Config::_Button_Enable("bg", false);
    Config::_Box_Collider_Enable("bg", false);
    Config::_Change_Image("bgsss", bg_sprite);
    for (const char* name : {"egg", "cheese", "sugar", "flour", "milk", "jug", "egg_down", "cheese_down", "sugar_down",
                             "flour_down", "milk_down", "jug_down"})
        Config::_Sprite_Renderer_Enable(name, true);
    for (const char* name : {"egg", "cheese", "sugar", "flour", "milk", "jug"}) Config::_Box_Collider_Enable(name, true);
}

void mix_1::next() { pastry::next_button_step(3); }
