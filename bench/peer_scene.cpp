// Our half of the peer micro-scene (../shared/peer-bench/README.md): N
// objects, each with a sprite renderer, a looping 0.3 s OutQuad local move
// by (50, 20) that restarts, and a component whose update adds the frame
// time to a field; 600 whole headless frames (World::step, draw list
// included, no pixels). Prints one line per N:
//   ours N=1000 us_per_frame=123.45
// Usage: bench_peer_scene [N ...]   (default: 1000 10000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace {

class Mover : public engine::Component {
public:
    float phase = 0;
    void update() override { phase += engine::Time::delta_time(); }
};
COOKERY_COMPONENT(Mover);

double us_per_frame(int n, int frames) {
    engine::World world;
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.create_object("Mover");
        engine::Vec3 p{static_cast<float>(i % 40 * 30), static_cast<float>(i / 40 * 30), 0};
        o->set_local_position(p);
        o->add_component<engine::SpriteRenderer>()->sprite = "mover";
        o->add_component<Mover>();
        engine::tween::move_local(o, p + engine::Vec3{50, 20, 0}, 0.3f)
            .ease(engine::tween::Ease::OutQuad)
            .loops(-1, engine::tween::LoopType::Restart);
    }
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) world.step(1.0f / 60);
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::set_sink(nullptr);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 10000};
    for (int n : counts) std::printf("ours N=%d us_per_frame=%.2f\n", n, us_per_frame(n, 600));
    return 0;
}
