// Cost of one frame of a busy scene, and of reading a large scene file.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/engine.h"

namespace {

// The load in both benchmarks: an update that adds frame time, plus one waiting coroutine per
// object.
class Spinner : public engine::Component {
public:
    float angle = 0;
    // Lets scene text set angle by name, as scene_of does with 1.5.
    static void reflect(engine::Reflect<Spinner>& r) { r.field("angle", &Spinner::angle); }
    void start() override { start_routine(pulse()); }
    void update() override { angle += engine::Time::delta_time(); }
    engine::Routine pulse() {
        for (;;) {
            // At 1/60 s a frame this wait spans about 15 frames.
            co_await engine::wait_seconds(0.25f);
            angle = 0;
        }
    }
};
COOKERY_COMPONENT(Spinner);

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    for (int i = 0; i < 1000; ++i) world.create_object("O" + std::to_string(i))->add_component<Spinner>();
    // Untimed, so the one-off starts, which launch 1000 routines, stay out of the measured frames.
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000Objects);

// Puts n siblings under one Root, so 500 gives 501 objects; n = 0 still gives valid JSON.
std::string scene_of(int n) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < n; ++i) {
        if (i) s << ",";
        s << R"({"name": "O)" << i << R"(", "position": [1, 2, 0], "rect": {"size": [10, 10]},)"
          << R"("components": [{"type": "Spinner", "angle": 1.5}]})";
    }
    s << "]}]}";
    return s.str();
}

void BM_Load500ObjectScene(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    // Built once before the loop, so only the loading is timed.
    const std::string text = scene_of(500);
    for (auto _ : state) engine::SceneManager::of(world).load_scene_from_text("Bench", text);
}
BENCHMARK(BM_Load500ObjectScene);

}  // namespace

BENCHMARK_MAIN();
