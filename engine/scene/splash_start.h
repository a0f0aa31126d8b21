#pragma once
// Opening a scene directly as the game would reach it: what the splash (the
// first scene of the build list) keeps across scenes, such as the sound
// player, the coin balance and the ads service, is made from the splash's
// own scene data first.
#include <string>

namespace engine {

class World;

// Loads the splash, runs its first frame (its objects' starts say what they
// keep across scenes), then loads `scene` now; the splash's other objects go
// with it. The splash itself, or a build list without one, loads plainly.
// False when a scene cannot be loaded.
bool load_scene_after_splash(World& world, const std::string& scene, float frame_seconds = 1.0f / 60.0f);

}  // namespace engine
