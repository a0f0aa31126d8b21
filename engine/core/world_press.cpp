/*
 * Keeps one process-wide finder pointer, null until set, in a function-local static so it is
 * initialised before first use.
 */
#include "engine/core/world_press.h"

namespace engine {

namespace {
WorldPressFinder& finder() {
    static WorldPressFinder f = nullptr;
    return f;
}
}  // namespace

void set_world_press_finder(WorldPressFinder f) { finder() = f; }

Object* world_press_target(World& world, Vec2 screen) { return finder() ? finder()(world, screen) : nullptr; }

}  // namespace engine
