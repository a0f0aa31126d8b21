// Cost of one frame with many running tweens, and of starting and finishing
// them in bulk.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/tween/hash_tween.h"
#include "engine/tween/tween.h"

namespace {

namespace tw = engine::tween;

// A one-letter prefix and the index give each object in a benchmark its own name: 'T' and 12 make
// "T12".
std::string name_of(char prefix, int i) {
    std::string s(1, prefix);
    s += std::to_string(i);
    return s;
}

void BM_FrameWith1000Tweens(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::Object* o = world.create_object(name_of('T', i));
        // The remainder picks one of four kinds, so the 1000 objects split into 250 of each, and a
        // single frame mixes different properties, durations and easings.
        switch (i % 4) {
            case 0: tw::move(o, {100, 50, 0}, 0.5f).loops(-1, tw::LoopType::Yoyo); break;
            case 1: tw::move_local_y(o, 20, 0.5f).ease(tw::Ease::InOutSine).loops(-1, tw::LoopType::Yoyo); break;
            case 2: tw::rotate(o, {0, 0, 180}, 1.0f).loops(-1); break;
            case 3: tw::scale(o, 1.2f, 0.3f).ease(tw::Ease::OutBounce).loops(-1, tw::LoopType::Yoyo); break;
        }
    }
    // One step runs before the timed loop, so the work of the first frame stays out of the
    // measurement.
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
    // Read after the timed frames, so the report shows how many tweens were still active at the
    // end of them.
    state.counters["tweens"] = tw::active_count();
}
BENCHMARK(BM_FrameWith1000Tweens);

void BM_FrameWith100SequencesOf10(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    for (int i = 0; i < 100; ++i) {
        engine::Object* o = world.create_object(name_of('S', i));
        tw::Sequence s = tw::sequence(o);
        // Ten moves of 0.1 s each make a pass of 1 s, or 60 frames, and 100 such sequences hold
        // 1000 moves in total.
        for (int k = 0; k < 10; ++k) s.append(tw::move_x(o, static_cast<float>(k), 0.1f));
        s.loops(-1, tw::LoopType::Yoyo);
    }
    world.step(1.0f / 60);
    for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_FrameWith100SequencesOf10);

void BM_Start1000HashTweensAndRunThemOut(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    engine::World world;
    std::vector<engine::Object*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(world.create_object(name_of('H', i)));
    for (auto _ : state) {
        for (auto* o : objects) engine::HashTween::move_to(o, engine::hash("x", 10, "time", 0.05f));
        // Four frames last about 0.067 s, longer than the 0.05 s of the tweens, so each batch can
        // finish before the next iteration starts another.
        for (int f = 0; f < 4; ++f) world.step(1.0f / 60);
    }
}
BENCHMARK(BM_Start1000HashTweensAndRunThemOut);

}  // namespace

BENCHMARK_MAIN();
