// Cost of loading a scene file of the game at once (load_scene_now): reading
// the file, its prefabs, the objects and components and their fields, and
// committing it in place of the scene before it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"

namespace {

void BM_LoadScene(benchmark::State& state, const char* scene) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    auto& scenes = engine::SceneManager::of(world);
    scenes.set_content_root(COOKERY_SOURCE_DIR);
    scenes.load_build_list();
    if (!scenes.load_scene_now(scene)) {
        state.SkipWithError("no such scene");
        return;
    }
    for (auto _ : state) {
        if (!scenes.load_scene_now(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
    }
}
BENCHMARK_CAPTURE(BM_LoadScene, MainMenu, "MainMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadScene, DressUp, "DressUp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadScene, Mode_10_0, "Mode_10_0")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
