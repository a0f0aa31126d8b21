#include "engine/scene/scene_link.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(SceneLink);

void SceneLink::reflect(Reflect<SceneLink>& r) {
    r.field("scene", &SceneLink::scene).method("Open", &SceneLink::Open);
}

void SceneLink::Open() {
    if (!scene.empty()) world().load_scene(scene);
}

}  // namespace engine
