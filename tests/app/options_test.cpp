// The game's command line, run as a player would start it: options that
// name nothing, or hold control characters, are refused with a clear error
// before anything runs; a run that shows nothing needs no window module,
// and one that shows something says so when the module is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

using Exit = cookery::testing::ProgramExit;
using cookery::testing::run_program;

// Runs the game with these arguments after --root, --data-dir and a
// headless frame; what it printed on stderr.
Exit run_game(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> all = {"--root", COOKERY_SOURCE_DIR, "--data-dir", (dir / "data").string(),
                                    "--headless", "--frames", "1"};
    all.insert(all.end(), args.begin(), args.end());
    return run_program(COOKERY_GAME, all, dir);
}

TEST(CommandLine, OptionsThatNameNothingOrHoldControlCharactersAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("cookery_options_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string play = (dir / "ok.play").string();
    std::ofstream(play) << "back\n";
    const std::string odd_play = (dir / "o\x1b[2Jk.play").string();
    std::ofstream(odd_play) << "back\n";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        // Without it the run would pass and write no picture.
        {{"--script", play, "--screenshot", ""}, "--screenshot: it is empty"},
        {{"--scene", ""}, "--scene: it is empty"},
        {{"--scene", "Main\n[error] forged"}, "--scene: it holds a control character"},
        {{"--screenshot", "shot\r.png"}, "--screenshot: it holds a control character"},
        {{"--script", odd_play}, "--script: it holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Exit e = run_game(c.args, dir);
        EXPECT_NE(e.rc, 0);
        EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("passed"), std::string::npos) << e.err;
        EXPECT_EQ(e.err.find("[error] forged"), std::string::npos) << e.err;
    }
    // The same run with a picture to write passes.
    Exit ok = run_game({"--script", play, "--screenshot", (dir / "shot.png").string()}, dir);
    EXPECT_EQ(ok.rc, 0) << ok.err;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    fs::remove_all(dir);
}

// The game copied into a folder of its own, with no window module beside
// it or with one of another version: a headless run that shows nothing
// runs; one that needs the module (a window, a --screenshot, a script's
// screenshot) stops before it starts, with exit code 2 and a message that
// names the module's place and what went wrong.
TEST(CommandLine, OnlyARunThatShowsSomethingNeedsTheWindowModule) {
    const fs::path dir = fs::temp_directory_path() / ("cookery_module_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    const std::string game = (dir / "game" / "cookery").string();
    fs::copy_file(COOKERY_GAME, game);
    const std::string module = (dir / "game" / COOKERY_FRONT_END_MODULE).string();
    const std::string shot = (dir / "shot.png").string();
    const std::string play = (dir / "shot.play").string();
    std::ofstream(play) << "wait 0.1\nscreenshot " << shot << "\n";
    const std::string nested = (dir / "nested.play").string();
    std::ofstream(nested) << "play shot.play\n";
    const std::string plain = (dir / "plain.play").string();
    std::ofstream(plain) << "wait 0.1\nexpect-scene Loading\n";
    auto run = [&](std::vector<std::string> args) {
        const std::vector<std::string> common = {"--root", COOKERY_SOURCE_DIR, "--data-dir", (dir / "data").string(),
                                                 "--frames", "1"};
        args.insert(args.begin(), common.begin(), common.end());
        return run_program(game, args, dir);
    };

    for (const std::string& script : {std::string(), plain}) {
        SCOPED_TRACE(script);
        Exit e = script.empty() ? run({"--headless"}) : run({"--headless", "--script", script});
        EXPECT_EQ(e.rc, 0) << e.err;
    }

    struct Showing {
        const char* what;
        std::vector<std::string> args;
    };
    const Showing showing[] = {
        {"the window (offscreen here), as ./play starts it", {}},
        {"a screenshot", {"--headless", "--screenshot", shot}},
        {"a script's screenshot", {"--headless", "--script", play}},
        {"a screenshot of a script it plays", {"--headless", "--script", nested}},
    };
    struct Module {
        const char* what;
        std::string says;
    };
    const Module modules[] = {
        {"missing", "cookery: cannot open the window module " + module + ": cannot open shared object file"},
        {"of another version", "cookery: cannot open the window module " + module + ": it is of version " +
                                   std::to_string(app::kFrontEndVersion + 1) + ", this program's is " +
                                   std::to_string(app::kFrontEndVersion)},
    };
    for (const Module& m : modules) {
        if (&m != &modules[0]) fs::copy_file(COOKERY_OTHER_FRONT_END, module);
        for (const Showing& s : showing) {
            SCOPED_TRACE(std::string(m.what) + ", " + s.what);
            Exit e = run(s.args);
            EXPECT_EQ(e.rc, 2);
            EXPECT_NE(e.err.find(m.says), std::string::npos) << e.err;
            EXPECT_EQ(e.err.find("passed"), std::string::npos) << e.err;
            EXPECT_FALSE(fs::exists(shot));
        }
    }
    // With the module beside it, the same game draws.
    fs::remove(module);
    fs::copy_file(fs::path(COOKERY_GAME).parent_path() / COOKERY_FRONT_END_MODULE, module);
    Exit ok = run({"--headless", "--script", nested});
    EXPECT_EQ(ok.rc, 0) << ok.err;
    EXPECT_TRUE(fs::exists(shot));
    fs::remove_all(dir);
}

}  // namespace
