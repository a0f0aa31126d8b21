// Monkey tests: every scene of scenes/build.json played by seeded random
// taps, drags and back presses for a bounded number of frames, under the
// sanitizers. Each scene opens as a player reaches it (its line stored, what
// the splash keeps alive), and the monkey presses only points of the
// picture: random ones, or where an object on the picture stands. A crash
// or sanitizer report (the process dies), a frame that hangs, or any error
// line in the log fails the run; the seed is printed before the run starts,
// so a dead process still names it.
//
// The scene list is read when the tests are listed, and the build links
// this program anew when scenes/build.json changes, so a scene added to the
// build list gets its monkey without a change here.
//
//   COOKERY_MONKEY_SEED=N    base seed (default 1); each scene mixes in its name
//   COOKERY_MONKEY_RUNS=N    runs per scene, seeds N, N+1, ... (default 1)
//   COOKERY_MONKEY_FRAMES=N  frames per run (default 1800, 30 s of game time)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/scripted_player.h"
#include "tests/support/case_name.h"
#include "tests/support/harness.h"
#include "tests/support/monkey_kit.h"

namespace {

using engine::Vec2;

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n >= 0 ? n : fallback;
}

std::vector<std::string> build_scenes() {
    const std::string path = COOKERY_SOURCE_DIR "/scenes/build.json";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    try {
        return engine::read_build_list(path, text);
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "monkey: %s\n", e.what());
        return {};
    }
}

// Aborts the process (the sanitizers print where it stood) when one frame
// takes longer than `limit`.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit) : what_(std::move(what)), limit_(limit) {
        beat();
        thread_ = std::thread([this] {
            while (!done_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                auto since = std::chrono::steady_clock::now().time_since_epoch() -
                             std::chrono::steady_clock::duration(last_.load());
                if (!done_ && since > limit_) {
                    std::fprintf(stderr, "monkey: %s hangs: one frame took longer than %lld s\n", what_.c_str(),
                                 static_cast<long long>(limit_.count()));
                    std::abort();
                }
            }
        });
    }
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void beat() { last_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

private:
    std::string what_;
    std::chrono::seconds limit_;
    std::atomic<long long> last_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class Monkey : public ::testing::TestWithParam<std::string> {};

TEST_P(Monkey, PlaysWithoutCrashHangOrErrorLine) {
    const std::string scene = GetParam();
    const long base = env_number("COOKERY_MONKEY_SEED", 1);
    const long runs = std::max(1L, env_number("COOKERY_MONKEY_RUNS", 1));
    const long frames = env_number("COOKERY_MONKEY_FRAMES", 1800);
    for (long run = 0; run < runs; ++run) {
        const uint32_t seed = static_cast<uint32_t>(base + run) ^ static_cast<uint32_t>(std::hash<std::string>{}(scene));
        const std::string what = "scene " + scene + ", seed " + std::to_string(seed);
        std::printf("monkey: %s, %ld frames (repeat: COOKERY_MONKEY_SEED=%ld, run %ld)\n", what.c_str(), frames,
                    base + run, run);
        std::fflush(stdout);
        SCOPED_TRACE(what);

        cookery::testing::Harness h;
        engine::Random::seed(seed);
        std::mt19937 rng(seed);
        ASSERT_TRUE(cookery::testing::open_as_game(h.world(), scene)) << "could not load scene " << scene;

        Watchdog dog(what, std::chrono::seconds(20));
        long stepped = 0;
        auto advance = [&](int n) {
            for (int i = 0; i < n; ++i) {
                h.step();
                dog.beat();
            }
            stepped += n;
            return true;
        };
        engine::ScriptedPlayer feed(h.world(), advance);

        // What it did last, for the failure message.
        std::deque<std::string> recent;
        auto did = [&](std::string a) {
            recent.push_back(h.world().active_scene_name() + ": " + std::move(a));
            if (recent.size() > 12) recent.pop_front();
        };
        auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; };
        auto fraction = [&] { return std::uniform_real_distribution<float>(0, 1)(rng); };
        // Where an object on the picture stands (most of what can be hit is
        // an object), or a random point of the picture.
        auto somewhere = [&](std::string* label) {
            std::vector<cookery::testing::Aim> aims = cookery::testing::aims_on_picture(h.world(), feed);
            if (aims.empty() || chance(20)) {
                Vec2 p = cookery::testing::picture_point(fraction(), fraction());
                *label = "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
                return p;
            }
            const cookery::testing::Aim& a = aims[std::uniform_int_distribution<size_t>(0, aims.size() - 1)(rng)];
            *label = a.object->path();
            return a.at;
        };

        size_t seen_log = 0;
        std::vector<std::string> visited;
        int taps = 0, drags = 0, backs = 0;
        while (stepped < frames) {
            if (std::find(visited.begin(), visited.end(), h.world().active_scene_name()) == visited.end())
                visited.push_back(h.world().active_scene_name());
            std::string a, b;
            int pick = std::uniform_int_distribution<int>(0, 99)(rng);
            if (pick < 40) {
                Vec2 p = somewhere(&a);
                did("tap " + a);
                feed.tap_at(p);
                ++taps;
            } else if (pick < 70) {
                Vec2 from = somewhere(&a), to = somewhere(&b);
                int steps = std::uniform_int_distribution<int>(1, 20)(rng);
                did("drag " + a + " onto " + b);
                feed.drag_between(from, to, steps);
                ++drags;
            } else if (pick < 75) {
                did("back");
                feed.back();
                ++backs;
            } else {
                int n = std::uniform_int_distribution<int>(1, 120)(rng);
                did("wait " + std::to_string(n) + " frames");
                advance(n);
            }
            const auto& log = engine::Log::entries();
            for (; seen_log < log.size(); ++seen_log) {
                const engine::LogEntry& e = log[seen_log];
                if (e.level != engine::LogLevel::Error) continue;
                std::string trail;
                for (auto& r : recent) trail += "\n  " + r;
                FAIL() << "error line after " << stepped << " frames: " << e.text << "\nlast actions:" << trail
                       << "\nrepeat: COOKERY_MONKEY_SEED=" << base + run << " ctest -R 'Monkey.*" << scene << "'";
            }
            if (seen_log > log.size()) seen_log = log.size();  // the log dropped old lines
        }
        std::string scenes;
        for (auto& v : visited) scenes += (scenes.empty() ? "" : ", ") + v;
        std::printf("monkey: %d taps, %d drags, %d backs; scenes %s\n", taps, drags, backs, scenes.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(BuildList, Monkey, ::testing::ValuesIn(build_scenes()), [](const auto& info) {
    return cookery::testing::test_name_from(info.param);
});

}  // namespace
