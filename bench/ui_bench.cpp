// UI hit testing: raycasts against a canvas of 500 elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// 25 rows of 20 images, each row under its own panel, so hits walk a
// two-level tree as real screens do; every tenth image takes no hits.
std::string big_canvas() {
    std::string rows;
    for (int r = 0; r < 25; ++r) {
        std::string items;
        for (int c = 0; c < 20; ++c) {
            if (c) items += ",";
            items += R"({"name": "Item)" + std::to_string(c) + R"(", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [)" +
                     std::to_string(c * 64) + R"(, 0], "size": [60, 26]}, "components": [{"type": "Image", "raycast_target": )" +
                     (c % 10 == 9 ? "false" : "true") + "}]}";
        }
        if (r) rows += ",";
        rows += R"({"name": "Row)" + std::to_string(r) + R"(", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, )" +
                std::to_string(r * 28) + R"(], "size": [1280, 28]}, "children": [)" + items + "]}";
    }
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [)" + rows + "]}]}";
}

void BM_UiRaycast1000(benchmark::State& state) {
    cookery::testing::Harness h;
    h.load_text(big_canvas());
    h.step();
    auto& es = h.world().system<engine::EventSystem>();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            engine::Vec2 p{static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720)};
            if (es.raycast(p)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UiRaycast1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
