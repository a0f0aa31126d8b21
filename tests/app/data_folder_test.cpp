// One game holds a data folder at a time, run as a player starts the game:
// a second start on a folder in use says so and stops without touching it
// while the first plays on; a killed game keeps no one out; a folder where
// no lock file can be made starts as before.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/data_folder.h"
#include "engine/store/settings_store.h"
#include "tests/support/immutable_folder.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using cookery::testing::ProgramExit;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cookery_folder_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        data_ = (dir_ / "data").string();
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The game's arguments for this data folder, headless unless said.
    std::vector<std::string> args(std::vector<std::string> more, bool headless = true) const {
        std::vector<std::string> all = {"--root", COOKERY_SOURCE_DIR, "--data-dir", data_, "--seed", "7"};
        if (headless) all.push_back("--headless");
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    std::string play(const std::string& name) const { return std::string(COOKERY_SOURCE_DIR) + "/tests/plays/" + name; }
    std::string lock_file() const { return data_ + "/" + app::FolderLock::kFileName; }
    // What the lock file says, "" when it is not there.
    std::string lock_text() const {
        std::stringstream ss;
        ss << std::ifstream(lock_file()).rdbuf();
        return ss.str();
    }
    // Waits until the started game holds the folder (its id is in the lock
    // file); false when it ended first (or after a minute, a game that hangs).
    bool wait_until_held(pid_t pid) const {
        const std::string id = std::to_string(pid) + "\n";
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < give_up) {
            if (lock_text() == id) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The folder's files: names, sizes and change times.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(data_)) {
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            out[e.path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                     std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ctim.tv_nsec);
        }
        return out;
    }
    int stored_coins() const {
        engine::SettingsStore s(data_ + "/" + app::kSettingsFile);
        return s.get_int("Current_Coins", -1);
    }

    fs::path dir_;
    std::string data_;
};

// Two starts on one folder: the first plays a new player's road and line 8,
// and while it plays a second start (the same scripts) is refused, naming
// the folder and the first game's process; the first ends with every coin
// of its line (200 + 132).
TEST_F(DataFolderTest, ASecondGameIsRefusedWhileTheFirstPlaysOnAndKeepsEveryCoin) {
    const std::vector<std::string> scripts = {"--script", play("new_player.play"), "--script", play("line08.play")};
    const std::string first_err = (dir_ / "first.txt").string();
    const pid_t first = cookery::testing::start_program(COOKERY_GAME, args(scripts), first_err);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(wait_until_held(first)) << cookery::testing::wait_program(first, first_err).err;
    ProgramExit second = cookery::testing::run_program(COOKERY_GAME, args(scripts), dir_);
    EXPECT_EQ(second.rc, 3) << second.err;
    EXPECT_NE(second.err.find("cookery: the data folder " + data_ + " is in use by another running game (process " +
                              std::to_string(first) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.err.find("passed"), std::string::npos) << second.err;
    ProgramExit one = cookery::testing::wait_program(first, first_err);
    EXPECT_EQ(one.rc, 0) << one.err;
    EXPECT_EQ(stored_coins(), 200 + 132);
    EXPECT_EQ(lock_text(), "") << "the id goes with the hold";
}

// A folder held by another game (here this test, as the game holds it) is
// left as it is, headless or in a window (whose message box cannot show
// here: no display), and a holder whose id is not in the file is said so.
TEST_F(DataFolderTest, AFolderInUseIsLeftAsItIs) {
    ASSERT_EQ(cookery::testing::run_program(COOKERY_GAME, args({"--frames", "2"}), dir_).rc, 0);
    ASSERT_TRUE(fs::exists(data_ + "/" + app::kSettingsFile));
    struct Case {
        const char* what;
        bool headless;
        bool our_id;
        std::string says;
    };
    const std::string in_use = "cookery: the data folder " + data_ + " is in use by another running game (";
    const Case cases[] = {
        {"headless", true, true, in_use + "process " + std::to_string(::getpid()) + ")"},
        {"in a window", false, true, in_use + "process " + std::to_string(::getpid()) + ")"},
        {"another program's lock", true, false, in_use + "its process id is not known)"},
    };
    // A window drawn offscreen, and no display for a message box to wait on.
    const std::map<std::string, std::optional<std::string>> no_display = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::FolderLock ours;
        int theirs = -1;
        if (c.our_id) {
            ours = app::FolderLock::take(data_);
            ASSERT_EQ(ours.state(), app::FolderLock::State::Held);
        } else {
            std::ofstream(lock_file()) << "held by a backup tool\n";
            theirs = ::open(lock_file().c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
        }
        const auto before = snapshot();
        ProgramExit e = cookery::testing::run_program(COOKERY_GAME, args({"--frames", "30"}, c.headless), dir_,
                                                      no_display);
        EXPECT_EQ(e.rc, 3) << e.err;
        EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
        EXPECT_EQ(snapshot(), before) << "the folder is not touched";
        if (theirs >= 0) ::close(theirs);
    }
    // Let go, the folder is the next game's.
    ProgramExit next = cookery::testing::run_program(COOKERY_GAME, args({"--frames", "2"}), dir_);
    EXPECT_EQ(next.rc, 0) << next.err;
}

// A game killed in the middle of its run (SIGKILL: nothing of it runs)
// keeps no one out: the system let its lock go, and the next start plays.
TEST_F(DataFolderTest, AKilledGameKeepsNoOneOut) {
    const std::string err = (dir_ / "killed.txt").string();
    const pid_t game = cookery::testing::start_program(COOKERY_GAME, args({"--seconds", "100000"}), err);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(wait_until_held(game)) << cookery::testing::wait_program(game, err).err;
    ASSERT_EQ(::kill(game, SIGKILL), 0);
    EXPECT_EQ(cookery::testing::wait_program(game, err).signal, SIGKILL);
    EXPECT_EQ(lock_text(), std::to_string(game) + "\n") << "the killed game's id is left in the file";
    ProgramExit next = cookery::testing::run_program(
        COOKERY_GAME, args({"--script", play("new_player.play")}), dir_);
    EXPECT_EQ(next.rc, 0) << next.err;
    EXPECT_EQ(next.err.find("in use"), std::string::npos) << next.err;
}

// Where no lock file can be made (a folder in which no file can be made),
// the game starts and keeps its settings as before, unlocked.
TEST_F(DataFolderTest, AFolderWhereNoLockFileCanBeMadeStartsAsBefore) {
    ASSERT_EQ(cookery::testing::run_program(COOKERY_GAME, args({"--frames", "2"}), dir_).rc, 0);
    fs::remove(lock_file());
    cookery::testing::ImmutableFolder fixed(data_);
    if (!fixed.ok()) GTEST_SKIP() << "this file system or process cannot make a folder immutable";
    ProgramExit e = cookery::testing::run_program(COOKERY_GAME, args({"--script", play("new_player.play")}), dir_);
    EXPECT_EQ(e.rc, 0) << e.err;
    EXPECT_FALSE(fs::exists(lock_file()));
    EXPECT_NE(e.err.find("cannot make " + lock_file()), std::string::npos) << e.err;
    EXPECT_EQ(e.err.find("in use"), std::string::npos) << e.err;
}

}  // namespace
