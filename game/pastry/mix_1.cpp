/*
 * Uncovers the ingredients on the first tap and handles leaving the scene. bg_change switches the
 * background button off and the ingredients on, after which the element_trigger spots take the
 * drops and bring in the next button. next then loads the following scene, while update watches
 * for the back key.
 */
#include "game/pastry/mix_1.h"

#include "engine/core/supply.h"
#include "engine/input/input.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(mix_1);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<mix_1>;
const Name kFixsound1{"fixsound (1)"};
const Name kIndication{"indication"};
const Name kIndication1{"indication (1)"};
const Name kBg{"bg"};
const Name kBgsss{"bgsss"};
const Name kNext{"next"};
const Name kIngredients[] = {"egg", "cheese", "sugar", "flour", "milk", "jug"};
const Name kSpots[] = {"egg_down", "cheese_down", "sugar_down", "flour_down", "milk_down", "jug_down"};
}  // namespace

using velkor_namespace::Config;

void mix_1::reflect(engine::Reflect<mix_1>& r) {
    r.field("bg_sprite", &mix_1::bg_sprite).method("bg_change", &mix_1::bg_change).method("next", &mix_1::next);
}

void mix_1::update() {
    if (engine::Input::get_key_down(engine::Key::Escape)) Config::Load_Scene(0);
}

void mix_1::bg_change() {
    pastry::scene_sound(kFixsound1);
    Config::_Sprite_Renderer_Enable(kIndication, false);
    Config::_Animation_Enable(kIndication1, true);
    // Button and collider both go off, so the uncovering runs once and the background no longer
    // takes touches meant for the ingredients.
    Config::_Button_Enable(kBg, false);
    Config::_Box_Collider_Enable(kBg, false);
    Config::_Change_Image(kBgsss, bg_sprite);
    for (const Name& name : kIngredients) Config::_Sprite_Renderer_Enable(name, true);
    for (const Name& name : kSpots) Config::_Sprite_Renderer_Enable(name, true);
    // Only the ingredients get colliders here; the spots are just made visible.
    for (const Name& name : kIngredients) Config::_Box_Collider_Enable(name, true);
}

void mix_1::next() { pastry::next_button_step(kNext, 3); }
