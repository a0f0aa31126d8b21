#pragma once
#include <string>

namespace app {

struct Options {
    std::string root = ".";
    bool headless = false;
    std::string scene;
    int frames = -1;
    float seconds = -1;
};

// Runs the game; returns the process exit code.
int run(const Options& options);

}  // namespace app
