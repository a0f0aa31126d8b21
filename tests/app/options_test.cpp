// The game's command line, run as a player would start it: options that
// name nothing, or hold control characters, are refused with a clear error
// before anything runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Exit {
    int rc = -1;
    std::string err;
};

// Runs the game with these arguments after --root and --data-dir; what it printed on stderr.
Exit run_game(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> all = {COOKERY_GAME, "--root", COOKERY_SOURCE_DIR, "--data-dir", (dir / "data").string(),
                                    "--headless", "--frames", "1"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string err_file = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Exit out;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        out.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::stringstream ss;
    ss << std::ifstream(err_file).rdbuf();
    out.err = ss.str();
    return out;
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

}  // namespace
