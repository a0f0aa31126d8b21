#include <CLI/CLI.hpp>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/runner.h"
#include "engine/core/log.h"

namespace {

// Names and paths given on the command line are printed in messages: a
// control character (a newline) would forge lines of their own.
const CLI::Validator kNoControlCharacters(
    [](std::string& s) -> std::string {
        return std::any_of(s.begin(), s.end(), engine::is_control_character) ? "it holds a control character" : "";
    },
    "", "no control characters");

// An option that names something names something.
const CLI::Validator kNotEmpty([](std::string& s) -> std::string { return s.empty() ? "it is empty" : ""; }, "",
                               "not empty");

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are painted in buffers of up to 15 MB that live a moment. A
    // fixed threshold keeps every such buffer in a mapping of its own, handed
    // back when freed; glibc's moving one would soon take them from the heap,
    // where the holes they leave stay resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    CLI::App cli{"Cookery: a casual cooking game"};
    app::Options o;
    uint32_t seed = 0;
    cli.add_option("--root", o.root, "Folder that holds scenes/ and assets/")
        ->capture_default_str()
        ->check(kNoControlCharacters);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, 1/60 s a frame, as fast as it can");
    cli.add_option("--scene", o.scene, "Start in this scene instead of the first of scenes/build.json")
        ->check(kNotEmpty)
        ->check(kNoControlCharacters);
    cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "Run this many seconds, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file")
        ->check(kNotEmpty)
        ->check(kNoControlCharacters);
    auto* seed_opt = cli.add_option("--seed", seed, "Seed the random numbers (reproducible runs)");
    cli.add_option("--data-dir", o.data_dir, "Folder of the settings store")->check(kNoControlCharacters);
    cli.add_flag("--offline", o.offline, "Run as if the internet were unreachable");
    cli.add_flag("--fps", o.fps, "Show frame times");
    cli.add_flag("--trace-sounds", o.trace_sounds, "Log every sound that starts or stops (sound: play Sound_3)");
    std::vector<std::string> scripts;
    cli.add_option("--script", scripts, "Play a script of timed taps, drags and checks (given again: played after it)")
        ->check(CLI::ExistingFile)
        ->check(kNoControlCharacters);
    CLI11_PARSE(cli, argc, argv);
    if (!scripts.empty()) {
        o.script = scripts.front();
        o.then_scripts.assign(scripts.begin() + 1, scripts.end());
    }
    if (*seed_opt) o.seed = seed;
    return app::run(o);
}
