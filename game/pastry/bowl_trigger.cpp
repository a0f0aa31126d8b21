#include "game/pastry/bowl_trigger.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "game/framework/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(bowl_trigger);

using engine::wait_seconds;
using velkor_namespace::Config;

namespace {

// The ingredient goes to its pose object's world position and turns to its
// world z angle, both in 1 second.
void arrive(engine::Object* ingredient, const char* pose, bool keep_animator, bool remove_drag) {
    if (!keep_animator) Config::_Animation_Enable(ingredient, false);
    if (remove_drag) Config::_Destroy_Drag(ingredient);
    Config::_Move(ingredient, std::string_view(pose), 1);
    Config::Rotate_To(ingredient, pose, 1);
}

}  // namespace

void bowl_trigger::on_trigger_enter(engine::Collider* other) {
    if (object()->name() != "bowl") return;
    engine::Object* in = other->object();
    const std::string& name = in->name();
    if (name == "cheese") {
        Config::_change_layer("indication", -1);
        arrive(in, "cheese_pos", true, true);
        start_routine([]() -> engine::Routine {
            co_await wait_seconds(1);
            Config::_Button_Enable("cheese", true);
            Config::_change_layer("indication (1)", 120);
        }());
    } else if (name == "egg") {
        arrive(in, "egg_pos", false, false);
        start_routine([]() -> engine::Routine {
            co_await wait_seconds(1);
            Config::_Button_Enable("egg", true);
        }());
    } else if (name == "jug") {
        arrive(in, "jug_position", false, true);
        start_routine(pour_jug());
    } else if (name == "milk") {
        arrive(in, "milk_pos", false, true);
        start_routine(pour_milk());
    } else if (name == "sugar") {
        arrive(in, "sugar_pos", false, false);
        start_routine(pour_sugar());
    } else if (name == "flour") {
        arrive(in, "flour_pos", false, true);
        start_routine(pour_flour());
    } else if (name == "mixer") {
        mixer_in(in);
    }
}

engine::Routine bowl_trigger::pour_jug() {
    co_await wait_seconds(1);
    pastry::scene_particle("water_particle");
    pastry::scene_sound("water (1)");
    Config::_Animation_Enable("water", true);
    co_await wait_seconds(2);
    pastry::stop_particle("water_particle");
    pastry::scene_particle("Hit_03");
    pastry::scene_sound("task");
    Config::Rotate_To("jug", 0, 1);
    co_await wait_seconds(1);
    pastry::scene_sound("on_going");
    Config::_Move_X("jug", -5, 0.5f);
    co_await wait_seconds(0.3f);
    pastry::stop_sound("on_going");
    pastry::hint("milk");
}

engine::Routine bowl_trigger::pour_milk() {
    co_await wait_seconds(1);
    Config::_Sprite_Renderer_Enable("milk", false);
    Config::_Sprite_Renderer_Enable("milk_pos", true);
    pastry::scene_sound("water (1)");
    pastry::scene_particle("milk_particle");
    Config::_Animation_Enable("milk_bowl", true);
    co_await wait_seconds(2);
    pastry::stop_particle("milk_particle");
    pastry::scene_particle("Hit_03");
    pastry::scene_sound("task");
    co_await wait_seconds(0.2f);
    Config::Rotate_To("milk_pos", 0, 1);
    co_await wait_seconds(1);
    Config::_Move_X("milk_pos", -5, 0.5f);
    pastry::scene_sound("on_going (2)");
    co_await wait_seconds(0.5f);
    pastry::stop_sound("on_going (2)");
    pastry::hint("sugar");
}

engine::Routine bowl_trigger::pour_sugar() {
    co_await wait_seconds(1);
    Config::_Sprite_Renderer_Enable("sugar", false);
    Config::_Sprite_Renderer_Enable("sugar_pos", true);
    Config::_Animation_Enable("sugar_pos", true);
    Config::_Animation_Enable("sugar_bowl", true);
    co_await wait_seconds(3);
    Config::_Animation_Enable("sugar_pos", false);
    Config::_Animation_Enable("sugar_bowl", false);
    Config::Rotate_To("sugar_pos", 0, 1);
    co_await wait_seconds(1);
    Config::_Move_X("sugar_pos", -5, 0.5f);
    pastry::scene_sound("task");
    pastry::scene_particle("Hit_03");
    pastry::scene_sound("on_going (1)");
    co_await wait_seconds(0.5f);
    pastry::stop_sound("on_going (1)");
    pastry::hint("flour");
}

engine::Routine bowl_trigger::pour_flour() {
    co_await wait_seconds(1);
    Config::_Sprite_Renderer_Enable("flour", false);
    Config::_Sprite_Renderer_Enable("flour_pos", true);
    pastry::scene_particle("flour_particle");
    pastry::scene_sound("rubsound (2)");
    Config::_Animation_Enable("flour_bowl", true);
    co_await wait_seconds(2);
    pastry::scene_sound("task");
    pastry::stop_particle("flour_particle");
    pastry::scene_particle("Hit_03");
    pastry::stop_sound("rubsound (2)");
    Config::Rotate_To("flour_pos", 0, 1);
    co_await wait_seconds(1);
    Config::_Move_X("flour_pos", 5, 0.5f);
    pastry::scene_sound("on_going (3)");
    co_await wait_seconds(0.5f);
    pastry::stop_sound("on_going (3)");
    Config::_Move("tray", 0.04f, 0.72f, 1, "bounce");
}

void bowl_trigger::mixer_in(engine::Object* mixer) {
    pastry::scene_sound("mix (1)");
    Config::Rotate_To(mixer, 0, 0.5f);
    Config::_Animation_Enable(mixer, true);
    Config::_Animation_Enable("mix_0", true);
    Config::_Sprite_Renderer_Enable("mix_0", true);
    for (const char* name : {"water", "sugar_bowl", "milk_bowl", "flour_bowl", "egg_bowl", "cut_cheese_pos",
                             "cut_cheese_pos2", "cut_cheese_pos3"})
        Config::_Sprite_Renderer_Enable(name, false);
    int ticks = GameManager::Instance()->mix_counter;
    if (ticks > 5) Config::_Animation_Enable("mix_1", true);
    if (ticks > 10) Config::_Animation_Enable("mix_2", true);
}

void bowl_trigger::on_trigger_exit(engine::Collider* other) {
    engine::Object* out = other->object();
    if (object()->name() != "bowl" || out->name() != "mixer") return;
    pastry::stop_sound("mix (1)");
    Config::Rotate_To("mixer", 270, 0.5f);
    Config::_Animation_Enable(out, false);
    Config::_Animation_Enable("mix_0", false);
    int ticks = GameManager::Instance()->mix_counter;
    if (ticks > 3) Config::_Animation_Enable("mix_1", false);
    if (ticks > 8) Config::_Animation_Enable("mix_2", false);
}
