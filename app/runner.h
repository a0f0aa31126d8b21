#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
class World;
}

namespace app {

// The longest game time one window frame advances: a stall (a loaded
// machine, a dragged window) is not a leap in game time.
constexpr float kLongestFrame = 0.1f;

struct Options {
    std::string root = ".";
    bool headless = false;
    // The game time of a headless frame. Tests make it kLongestFrame to play
    // as a window on a loaded machine does, every frame at the cap.
    float headless_frame = 1.0f / 60.0f;
    std::string scene;
    int frames = -1;
    double seconds = -1;  // finite; below 0: no limit
    std::string screenshot;
    std::optional<uint32_t> seed;
    std::string data_dir;
    bool offline = false;
    bool fps = false;
    bool trace_sounds = false;  // every clip started or stopped goes to the log
    std::string script;
    std::vector<std::string> then_scripts;  // played after `script`, one after the other
};

// What one run did, for benchmarks.
struct RunStats {
    long long frames = 0;        // frames stepped
    double game_seconds = 0;     // their game time
    // From the start of run() to the end of the first frame (reading the
    // scripts, opening the window with its catalogue when there is one, the
    // settings store, the build list and the first scene, and one frame);
    // below 0 when no frame ran.
    double first_frame_seconds = -1;
};

// Runs the game; returns the process exit code. `stats`, when given, is
// filled in as the run ends.
int run(const Options& options, RunStats* stats = nullptr);

// The frame's draw list, as the engine left it after World::step.
const engine::DrawList& frame_draw_list(engine::World& world);

// True when a window can be opened here (a display, or SDL's offscreen driver).
bool display_available();

}  // namespace app
