#include "app/runner.h"

#include "engine/engine.h"

namespace app {

int run(const Options& o) {
    engine::World world;
    world.set_content_root(o.root);
    world.load_build_list();
    std::string first = o.scene.empty() ? (world.build_scenes().empty() ? "" : world.build_scenes().front()) : o.scene;
    if (first.empty() || !world.load_scene_now(first)) return 1;
    const float dt = 1.0f / 60.0f;
    int frames = o.frames >= 0 ? o.frames : (o.seconds >= 0 ? static_cast<int>(o.seconds / dt + 0.5f) : 600);
    for (int i = 0; i < frames && !engine::Application::quit_requested(); ++i) world.step(dt);
    return 0;
}

}  // namespace app
