// The whole game headless, as tests/plays/whole_game.play plays it from the
// splash through the front end's own run (fixed 1/60 s frames, no window, a
// fresh data folder: a new player). One line each:
//   start runs=5 first_frame_ms=...        from the start of a run to the end
//                                          of its first frame (the settings
//                                          store, the build list and the first
//                                          scene), the median
//   whole_game frames=... game_s=... wall_s=... speedup=...   game time over wall time
//   peak_rss_mb=...                        the process's peak resident memory
// Figures worth quoting come from a Release build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target bench_whole_game && build-release/bench/bench_whole_game
// Usage: bench_whole_game [ROOT]   (ROOT holds scenes/, assets/ and tests/plays/; default: the source tree)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run of the game in a data folder of its own, removed after.
int run_fresh(app::Options o, app::RunStats* stats) {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() / ("cookery_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(dir);
    o.data_dir = dir.string();
    int rc = app::run(o, stats);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::set_sink(nullptr);
    app::Options o;
    o.root = argc > 1 ? argv[1] : COOKERY_SOURCE_DIR;
    o.headless = true;
    o.seed = 7;

    // The start: five runs of one frame each.
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i) {
        app::Options one = o;
        one.frames = 1;
        app::RunStats s;
        if (run_fresh(one, &s) != 0 || s.first_frame_seconds < 0) {
            std::printf("start failed\n");
            return 1;
        }
        starts.push_back(s.first_frame_seconds);
    }
    std::sort(starts.begin(), starts.end());
    std::printf("start runs=%zu first_frame_ms=%.1f (fastest %.1f, slowest %.1f)\n", starts.size(),
                starts[starts.size() / 2] * 1e3, starts.front() * 1e3, starts.back() * 1e3);

    app::Options whole = o;
    whole.script = o.root + "/tests/plays/whole_game.play";
    app::RunStats s;
    auto t0 = Clock::now();
    int rc = run_fresh(whole, &s);
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    if (rc != 0) {
        std::printf("whole_game failed (exit code %d): the script did not pass\n", rc);
        return 1;
    }
    std::printf("whole_game frames=%lld game_s=%.1f wall_s=%.2f speedup=%.1f\n", s.frames, s.game_seconds, wall,
                s.game_seconds / wall);

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak_rss_mb=%.1f\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    return 0;
}
