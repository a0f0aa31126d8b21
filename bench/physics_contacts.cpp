// Cost of one frame's contact pass and a point pick over a scene of many
// small 2D colliders (a tray of pieces and spots).
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "tests/support/harness.h"

namespace {

void fill(cookery::testing::Harness& h, int count) {
    h.load_text(R"({"objects": []})");
    for (int i = 0; i < count; ++i) {
        auto* o = h.world().create_object("Piece" + std::to_string(i));
        o->set_position({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        if (i % 2) {
            o->add_component<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        } else {
            o->add_component<engine::CircleCollider2D>()->is_trigger = true;
        }
    }
}

void BM_ContactFrame(benchmark::State& state) {
    cookery::testing::Harness h;
    fill(h, static_cast<int>(state.range(0)));
    for (auto _ : state) h.step();
}
BENCHMARK(BM_ContactFrame)->Arg(50)->Arg(200)->Arg(800);

// A frame in which one piece is dragged across the tray, so the contacts are
// worked out again every frame.
void BM_ContactFrameOneMoving(benchmark::State& state) {
    cookery::testing::Harness h;
    fill(h, static_cast<int>(state.range(0)));
    engine::Object* dragged = h.world().find("Piece1");
    float x = 0;
    for (auto _ : state) {
        x = x >= 20 ? 0 : x + 0.05f;
        dragged->set_position({x, 3.5f, 0});
        h.step();
    }
}
BENCHMARK(BM_ContactFrameOneMoving)->Arg(50)->Arg(200)->Arg(800);

void BM_PointPick(benchmark::State& state) {
    cookery::testing::Harness h;
    fill(h, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::overlap_point({5.2f, 3.1f}));
}
BENCHMARK(BM_PointPick)->Arg(200)->Arg(800);

}  // namespace

BENCHMARK_MAIN();
