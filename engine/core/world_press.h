#pragma once
// Where a press at a screen point lands among the world's pieces (its 2D
// and 3D colliders, not the UI). The physics module, whose pointer messages
// deliver that press, answers; modules below it (the scripted player) ask
// here without knowing it.
#include "engine/core/math.h"

namespace engine {

class World;
class Object;

using WorldPressFinder = Object* (*)(World& world, Vec2 screen);
void set_world_press_finder(WorldPressFinder finder);
// The object a press at this screen point would go to; nullptr when none
// (or no physics module is linked).
Object* world_press_target(World& world, Vec2 screen);

}  // namespace engine
