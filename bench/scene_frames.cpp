// Frame cost of the game's own scenes, headless (World::step with the draw
// list, no pixels), one line each:
//   scene=MainMenu frames=600 us_per_frame=45.10 realtime_speedup=369.6
// - every scene of the build list from its load on, 600 frames at 1/60 s
//   (realtime_speedup: simulated seconds per wall-clock second);
// - "idle:MainMenu": the mode menu once its start is over, nothing touched;
// - "pizza:Mode_5_0": the pizza mixing step while the oil pours.
// Usage: bench_scene_frames [ROOT [SCENE ...]]   (ROOT holds scenes/; default:
// the source tree; SCENEs: only these of the build list, and no idle or pizza line)
// steady_frames, steady_allocs and steady_locks: the frames of the second
// half in which, as in the frame before, nothing came, went or was switched
// on or off (the world's structure stood: the scene plays on, moves, tweens
// and draws; what a change makes again is made in the frame after it), and
// no other scene came in since the run began, and the heap allocations and mutex locks the main
// thread made in them (a steady frame makes none); a last line sums them
// over the build list:
//   steady frames=21000 allocs=0 locks=0
// (not counted, "n/a", in a build with AddressSanitizer).
// As the game does at start-up, the run first opens its settings store, a
// file (in a folder of its own under the system's temporary folder, removed
// at the end), which every scene then uses.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "bench/frame_counts.h"
#include "game/framework/state/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60;

std::string g_root = COOKERY_SOURCE_DIR;

bool open(engine::World& world, const std::string& scene) {
    engine::SceneManager::of(world).set_content_root(g_root);
    engine::SceneManager::of(world).load_build_list();
    return engine::SceneManager::of(world).load_scene_now(scene);
}

// What the steady frames (the second half) asked of the heap and of locks.
struct Counts {
    int frames = 0;
    uint64_t allocations = 0, locks = 0;
};
Counts g_build_list;  // summed over the build list's scenes

std::string counted(uint64_t n) { return frame_counts::available() ? std::to_string(n) : "n/a"; }

// Also the first frame (a scene's starts run in it) and the median frame,
// to tell a scene's one-off work from what every frame costs.
void report(const std::string& what, std::vector<double>& us, const Counts& steady) {
    double total = 0;
    for (double u : us) total += u;
    const double first = us.empty() ? 0 : us.front();
    std::sort(us.begin(), us.end());
    const double median = us.empty() ? 0 : us[us.size() / 2];
    const int frames = static_cast<int>(us.size());
    std::printf(
        "scene=%s frames=%d us_per_frame=%.2f realtime_speedup=%.1f first_us=%.1f median_us=%.2f max_us=%.1f "
        "steady_frames=%d steady_allocs=%s steady_locks=%s\n",
        what.c_str(), frames, total / frames, frames * kStep / (total * 1e-6), first, median, us.empty() ? 0 : us.back(),
        steady.frames, counted(steady.allocations).c_str(), counted(steady.locks).c_str());
}

template <class Setup>
void measure(const std::string& what, const std::string& scene, int frames, Setup setup, Counts* sum = nullptr) {
    engine::World world;
    if (!open(world, scene)) {
        std::printf("scene=%s missing\n", what.c_str());
        return;
    }
    setup(world);
    std::vector<double> us;
    us.reserve(frames);
    Counts steady;
    const uint64_t loads = world.scene_load_count();  // a frame after another scene came in is none
    uint64_t structure_before = world.structure_version();  // as the frame before the last left it
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const uint64_t structure = world.structure_version();  // as the frame before left it
        if (i < frames / 2) {
            world.step(kStep);
        } else {
            const uint64_t allocations = frame_counts::allocations(), locks = frame_counts::locks();
            {
                frame_counts::Counting on;
                world.step(kStep);
            }
            const bool stood = world.structure_version() == structure && structure == structure_before;
            if (stood && world.scene_load_count() == loads) {
                ++steady.frames;
                steady.allocations += frame_counts::allocations() - allocations;
                steady.locks += frame_counts::locks() - locks;
            }
        }
        structure_before = structure;
        auto t1 = Clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        t0 = t1;
    }
    report(what, us, steady);
    if (sum) {
        sum->frames += steady.frames;
        sum->allocations += steady.allocations;
        sum->locks += steady.locks;
    }
}

void report_build_list() {
    std::printf("steady frames=%d allocs=%s locks=%s\n", g_build_list.frames, counted(g_build_list.allocations).c_str(),
                counted(g_build_list.locks).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::set_sink(nullptr);
    if (argc > 1) g_root = argv[1];
    namespace fs = std::filesystem;
    const fs::path data_dir = fs::temp_directory_path() / ("cookery-bench-" + std::to_string(::getpid()));
    fs::create_directories(data_dir);
    engine::Prefs::open((data_dir / "settings.db").string());
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            engine::Prefs::open_in_memory();  // the file is closed before it goes
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{data_dir};
    std::vector<std::string> scenes;
    {
        engine::World world;
        engine::SceneManager::of(world).set_content_root(g_root);
        engine::SceneManager::of(world).load_build_list();
        scenes = engine::SceneManager::of(world).build_scenes();
    }
    if (argc > 2) {
        for (int i = 2; i < argc; ++i) measure(argv[i], argv[i], 600, [](engine::World&) {}, &g_build_list);
        report_build_list();
        return 0;
    }
    for (const auto& s : scenes) measure(s, s, 600, [](engine::World&) {}, &g_build_list);
    report_build_list();
    measure("idle:MainMenu", "MainMenu", 600, [](engine::World& w) {
        for (int i = 0; i < 120; ++i) w.step(kStep);
    });
    measure("pizza:Mode_5_0", "Mode_5_0", 180, [](engine::World& w) {
        for (int i = 0; i < 120; ++i) w.step(kStep);  // the fly-in is over
        engine::Object* controller = w.find("Canvas/Scene_Pizza_0");
        engine::Object* oil = w.find("Canvas/Scene_Pizza_0/Tool_0");
        GameManager::Instance()->Index = 0;
        if (controller) controller->send_message("Tool_0", oil);
        for (int i = 0; i < 90; ++i) w.step(kStep);  // arrived; pouring for the next 4 s
    });
    return 0;
}
