#pragma once
// Steps the pastry scenes share, built on velkor_namespace::Config.
#include <string_view>

namespace engine {
class Object;
}

namespace pastry {

// The first active object so named, in the scene or kept across loads.
engine::Object* find(std::string_view name);
// A scene sound: the audio source on the object of that name plays.
void scene_sound(std::string_view name);
void stop_sound(std::string_view name);
// A scene particle: the particle system on the object of that name plays.
void scene_particle(std::string_view name);
void stop_particle(std::string_view name);
// A hint: the object's box collider and then its animator are switched on,
// which makes it draggable and starts its attention animation.
void hint(std::string_view name);
// The next slide-in: the next button ("next") moves to the world position of
// its spot ("next_Pos") in 1 second, with the tween engine's default ease.
// The callers declare both names (engine/core/supply.h).
void next_slide_in(std::string_view next, std::string_view spot);
// The next-button step: the next button off, then the loading scene with
// the scene's next number.
void next_button_step(std::string_view next, int scene_number);

}  // namespace pastry
