// Frame cost of the pizza mixing step while the oil pours (tweens, streams,
// the other tools resting, the overlay and the draw list).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/framework/state/GameManager.h"

namespace {

void BM_PizzaMixingMidAction(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    engine::SceneManager::of(world).set_content_root(COOKERY_SOURCE_DIR);
    engine::SceneManager::of(world).load_build_list();
    if (!engine::SceneManager::of(world).load_scene_now("Mode_5_0")) {
        state.SkipWithError("no Mode_5_0 scene");
        return;
    }
    const float dt = 1.0f / 60;
    for (int i = 0; i < 120; ++i) world.step(dt);  // the fly-in is over
    engine::Object* controller = world.find("Canvas/Scene_Pizza_0");
    engine::Object* oil = world.find("Canvas/Scene_Pizza_0/Tool_0");
    GameManager::Instance()->Index = 0;
    controller->send_message("Tool_0", oil);
    for (int i = 0; i < 90; ++i) world.step(dt);  // arrived; pouring for the next 4 s
    for (auto _ : state) world.step(dt);
    state.counters["draw_commands"] = static_cast<double>(world.system<engine::Renderer>().draw_list().commands.size());
}
// 180 frames stay inside the 4 s pour.
BENCHMARK(BM_PizzaMixingMidAction)->Iterations(180);

}  // namespace

BENCHMARK_MAIN();
