// Our half of the peer micro-scene (../shared/peer-bench/README.md): N
// objects, each with a sprite renderer, a looping 0.3 s OutQuad local move
// by (50, 20) that restarts, and a component whose update adds the frame
// time to a field; 600 whole headless frames (World::step, draw list
// included, no pixels). The peer's sprites are the children of one node;
// "parent" is that shape, "roots" the same objects without the parent.
// Prints one line per N and shape:
//   ours N=1000 shape=parent us_per_frame=123.45
// (with steady_allocs and steady_locks: the heap allocations and mutex
// locks of the frames of the second half, where frame_counts.h counts) and
// checks the work was done (every update ran, every tween moved its
// object, every sprite was drawn); a run that did less fails.
// Usage: bench_peer_scene [--shape parent|roots|both] [N ...]
//   (default: both shapes, N 1000 10000)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_counts.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace {

class Mover : public engine::Component {
public:
    float phase = 0;
    void update() override { phase += engine::Time::delta_time(); }
};
COOKERY_COMPONENT(Mover);

enum class Shape { Parent, Roots };

struct Result {
    double us_per_frame = 0;
    bool work_done = false;
    uint64_t allocations = 0, locks = 0;  // in the frames of the second half
};

Result run(int n, int frames, Shape shape) {
    engine::World world;
    engine::Object* parent = shape == Shape::Parent ? world.create_object("Movers") : nullptr;
    std::vector<engine::Object*> objects;
    std::vector<engine::Vec3> starts;
    std::vector<Mover*> movers;
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.create_object("Mover", parent);
        engine::Vec3 p{static_cast<float>(i % 40 * 30), static_cast<float>(i / 40 * 30), 0};
        o->set_local_position(p);
        o->add_component<engine::SpriteRenderer>()->sprite = "mover";
        movers.push_back(o->add_component<Mover>());
        engine::tween::move_local(o, p + engine::Vec3{50, 20, 0}, 0.3f)
            .ease(engine::tween::Ease::OutQuad)
            .loops(-1, engine::tween::LoopType::Restart);
        objects.push_back(o);
        starts.push_back(p);
    }
    Result r;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        if (f < frames / 2) {
            world.step(1.0f / 60);
            continue;
        }
        const uint64_t allocations = frame_counts::allocations(), locks = frame_counts::locks();
        {
            frame_counts::Counting on;
            world.step(1.0f / 60);
        }
        r.allocations += frame_counts::allocations() - allocations;
        r.locks += frame_counts::locks() - locks;
    }
    auto t1 = std::chrono::steady_clock::now();

    // The work: each update added every frame's time, each tween left its
    // object off its start (600 frames is not a whole number of passes),
    // and the last list holds one quad per sprite where its object stands.
    const float ran = static_cast<float>(frames) / 60;
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
        engine::Vec3 at = objects[i]->local_position();
        ok = std::fabs(movers[i]->phase - ran) < 0.01f && !(at == starts[i]);
    }
    const auto& commands = world.system<engine::Renderer>().draw_list().commands;
    ok = ok && commands.size() == static_cast<std::size_t>(n);
    for (std::size_t i = 0; ok && i < commands.size(); ++i) {
        engine::Vec3 at = objects[i]->position();
        const auto& c = commands[i];
        float cx = (c.corners[0].x + c.corners[2].x) / 2, cy = (c.corners[0].y + c.corners[2].y) / 2;
        ok = c.kind == engine::DrawCommand::Kind::Quad && c.sprite == "mover" && std::fabs(cx - at.x) < 0.01f &&
             std::fabs(cy - at.y) < 0.01f;
    }
    r.us_per_frame = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
    r.work_done = ok;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::set_sink(nullptr);
    std::vector<int> counts;
    std::vector<std::pair<Shape, const char*>> shapes{{Shape::Parent, "parent"}, {Shape::Roots, "roots"}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--shape" && i + 1 < argc) {
            std::string s = argv[++i];
            if (s == "parent") shapes.erase(shapes.begin() + 1);
            else if (s == "roots") shapes.erase(shapes.begin());
            else if (s != "both") {
                std::fprintf(stderr, "bench_peer_scene: --shape parent|roots|both\n");
                return 2;
            }
        } else {
            counts.push_back(std::atoi(argv[i]));
        }
    }
    if (counts.empty()) counts = {1000, 10000};
    bool all_ok = true;
    for (int n : counts)
        for (auto [shape, label] : shapes) {
            Result r = run(n, 600, shape);
            std::printf("ours N=%d shape=%s us_per_frame=%.2f", n, label, r.us_per_frame);
            if (frame_counts::available())
                std::printf(" steady_allocs=%llu steady_locks=%llu", static_cast<unsigned long long>(r.allocations),
                            static_cast<unsigned long long>(r.locks));
            std::printf("%s\n", r.work_done ? "" : " WORK_NOT_DONE");
            all_ok = all_ok && r.work_done;
        }
    if (!all_ok) std::fprintf(stderr, "bench_peer_scene: the scene did less than it should\n");
    return all_ok ? 0 : 1;
}
