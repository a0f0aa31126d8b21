/*
 * Passes the named scene to the world's SceneManager, which opens it at the frame's end; an empty
 * name does nothing.
 */
#include "engine/scene/scene_link.h"

#include "engine/scene/scene_manager.h"

namespace engine {

COOKERY_COMPONENT(SceneLink);

void SceneLink::reflect(Reflect<SceneLink>& r) {
    r.field("scene", &SceneLink::scene).method("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    if (!scene.empty()) engine::SceneManager::of(world()).load_scene(scene);
}

}  // namespace engine
