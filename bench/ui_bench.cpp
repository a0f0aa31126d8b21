// UI hit testing: raycasts against a canvas of 500 or 5,000 elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace {

// Rows of images filling the 1280 x 720 screen, each row under its own
// panel, so hits walk a two-level tree as real screens do; every tenth image
// takes no hits.
std::string big_canvas(int rows, int cols) {
    const float w = 1280.0f / static_cast<float>(cols), h = 720.0f / static_cast<float>(rows);
    auto num = [](float v) { return std::to_string(v); };
    std::string out;
    for (int r = 0; r < rows; ++r) {
        std::string items;
        for (int c = 0; c < cols; ++c) {
            if (c) items += ",";
            items += R"({"name": "Item)" + std::to_string(c) + R"(", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [)" +
                     num(c * w) + R"(, 0], "size": [)" + num(w - 4) + ", " + num(h - 2) +
                     R"(]}, "components": [{"type": "Image", "raycast_target": )" + (c % 10 == 9 ? "false" : "true") + "}]}";
        }
        if (r) out += ",";
        out += R"({"name": "Row)" + std::to_string(r) + R"(", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, )" +
               num(r * h) + R"(], "size": [1280, )" + num(h) + R"(]}, "children": [)" + items + "]}";
    }
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "scale_with_screen_size": false}], "children": [)" +
           out + "]}]}";
}

// Arg: the number of elements (25 rows of 20, or 100 rows of 50).
void BM_UiRaycast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int rows = n >= 5000 ? 100 : 25;
    cookery::testing::Harness h;
    h.load_text(big_canvas(rows, n / rows));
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
    state.counters["us_per_raycast"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiRaycast)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
