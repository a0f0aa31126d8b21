// Cost of loading a scene file of the game at once (load_scene_now): reading
// the file, its prefabs, the objects and components and their fields, and
// committing it in place of the scene before it. As in the game, the
// settings store is open before (a file in a folder of its own under the
// system's temporary folder, removed at the end).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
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

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path data_dir = fs::temp_directory_path() / ("cookery-bench-" + std::to_string(::getpid()));
    fs::create_directories(data_dir);
    engine::Log::set_sink(nullptr);
    engine::Prefs::open((data_dir / "settings.db").string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Prefs::open_in_memory();  // the file is closed before it goes
    std::error_code ec;
    fs::remove_all(data_dir, ec);
    return 0;
}
