/*
 * Wraps the Config calls and the slide-in tween that the pastry scenes repeat, addressing objects
 * by name.
 */
#include "game/pastry/pastry_steps.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/hash_tween.h"
#include "game/pastry/Config.h"

namespace pastry {

using velkor_namespace::Config;

engine::Object* find(std::string_view name) {
    engine::World* w = engine::World::current();
    // Null when no world is current, the name is empty or nothing matches, so callers test the
    // result before using it.
    return w && !name.empty() ? w->find(name) : nullptr;
}

// The second argument is the switch: 1 plays and 0 stops, for sounds and particles alike.
void scene_sound(std::string_view name) { Config::play_sound(name, 1); }
void stop_sound(std::string_view name) { Config::play_sound(name, 0); }
void scene_particle(std::string_view name) { Config::_Particle_Mode(name, 1); }
void stop_particle(std::string_view name) { Config::_Particle_Mode(name, 0); }

void hint(std::string_view name) {
    Config::_Box_Collider_Enable(name, true);
    Config::_Animation_Enable(name, true);
}

void next_slide_in(std::string_view next_name, std::string_view spot) {
    engine::Object* next = find(next_name);
    engine::Object* to = find(spot);
    // Without both objects nothing moves and no error is raised.
    if (next && to) engine::HashTween::move_to(next, engine::hash("position", to->position(), "time", 1.0f));
}

void next_button_step(std::string_view next, int scene_number) {
    Config::_Button_Enable(next, false);
    Config::Load_Scene(scene_number);
}

}  // namespace pastry
