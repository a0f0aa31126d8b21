#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
class World;
}

namespace app {

struct Options {
    std::string root = ".";
    bool headless = false;
    std::string scene;
    int frames = -1;
    double seconds = -1;  // finite; below 0: no limit
    std::string screenshot;
    std::optional<uint32_t> seed;
    std::string data_dir;
    bool offline = false;
    bool fps = false;
    std::string script;
    std::vector<std::string> then_scripts;  // played after `script`, one after the other
};

// Runs the game; returns the process exit code.
int run(const Options& options);

// The frame's draw list, as the engine left it after World::step.
const engine::DrawList& frame_draw_list(engine::World& world);

// True when a window can be opened here (a display, or SDL's offscreen driver).
bool display_available();

}  // namespace app
