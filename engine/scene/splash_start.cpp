/*
 * Reaches a scene by way of the first one built: with a list of A and B, asking for B loads A,
 * steps once, then loads B.
 */
#include "engine/scene/splash_start.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace engine {

bool load_scene_after_splash(World& world, const std::string& scene, float frame_seconds) {
    SceneManager& scenes = SceneManager::of(world);
    const std::vector<std::string>& list = scenes.build_scenes();
    if (!list.empty() && list.front() != scene) {
        if (!scenes.load_scene_now(list.front())) return false;
        world.step(frame_seconds);
    }
    return scenes.load_scene_now(scene);
}

}  // namespace engine
