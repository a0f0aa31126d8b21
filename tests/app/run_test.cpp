// Whole headless runs of the front end: scripts pass or fail with the
// process's exit code, screenshots land on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/sprite_sizes.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/store/prefs.h"
#include "sdk/analytics/simulated_analytics.h"

namespace {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every run starts as a new process would: the game's statics (the
        // salon's rating among them) as a fresh start has them.
        engine::reset_process_state();
        dir_ = fs::temp_directory_path() / ("cookery_run_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        o_.root = std::string(COOKERY_SOURCE_DIR) + "/tests/fixtures/app";
        o_.headless = true;
        o_.data_dir = (dir_ / "data").string();
        o_.seed = 7;
    }
    void TearDown() override {
        engine::reset_process_state();
        engine::Prefs::open_in_memory();
        fs::remove_all(dir_);
    }
    // The scripts kept with the tests, played one after the other in one run
    // of the real game from the splash.
    int play(const std::vector<std::string>& plays) {
        o_.root = COOKERY_SOURCE_DIR;
        o_.script = o_.root + "/tests/plays/" + plays.front();
        o_.then_scripts.clear();
        for (size_t i = 1; i < plays.size(); ++i) o_.then_scripts.push_back(o_.root + "/tests/plays/" + plays[i]);
        return app::run(o_);
    }
    std::string script(const std::string& text) {
        std::string p = (dir_ / "play.script").string();
        std::ofstream(p) << text;
        return p;
    }
    fs::path dir_;
    app::Options o_;
};

TEST_F(RunTest, ScriptsPassOrFailWithTheExitCode) {
    std::string shot = (dir_ / "shot.png").string();
    struct Case {
        std::string text;
        int rc;
    } cases[] = {
        {"wait 0.2\nexpect-scene DrawFixture\ntap Canvas/Panel\nscreenshot " + shot + "\n", 0},
        {"expect-scene MainMenu within 0.5\n", 1},
        {"tap Canvas/Hidden\n", 1},
        {"dance\n", 1},
    };
    for (const Case& c : cases) {
        o_.script = script(c.text);
        EXPECT_EQ(app::run(o_), c.rc) << c.text;
    }
    int w = 0, h = 0;
    ASSERT_TRUE(app::png_size(shot, &w, &h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The settings store went where it was told.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
}

// The salon from the mode menu: browsing, a purchase, videos watched and
// closed, unlocks kept, the stylist and the rating (seed 7, as the script says).
TEST_F(RunTest, TheSalonScriptBuysUnlocksVisitsTheStylistAndRates) {
    EXPECT_EQ(play({"new_player.play", "salon.play"}), 0);
}

// Line 10 from its mode button to the completion panel, every step by
// pointer input, with the stored line, steps and coins checked on the way.
TEST_F(RunTest, TheLineTenScriptPlaysTheLineToItsCompletionPanel) {
    EXPECT_EQ(play({"new_player.play", "line10.play"}), 0);
}

// The whole game as one player, from the splash: every line on the mode
// menu, the pastry line, the salon and solitaire to a win, with the coins
// and stored keys carried through and checked at the end.
TEST_F(RunTest, TheWholeGamePlaysInOneRunAndPaysWhatItsPartsPay) {
    EXPECT_EQ(play({"whole_game.play"}), 0);
}

// --offline: the offline notice pauses the splash until the script brings
// the internet back and the notice's retry lets the game go on.
TEST_F(RunTest, TheOfflineScriptWaitsUnderTheNoticeUntilTheInternetIsBack) {
    o_.offline = true;
    EXPECT_EQ(play({"offline_notice.play"}), 0);
}

// Offline at the start, the consent information cannot be updated: the log
// says so as a warning, not an error, on a first run and on a run with
// consent stored by an earlier one; the game goes on under the offline
// notice and asks again once the internet is back.
TEST_F(RunTest, AnOfflineStartWarnsThatTheConsentUpdateWaitsForTheInternet) {
    struct Case {
        const char* what;
        bool consent_stored;  // by an earlier run online
        const char* script;
    };
    const std::string again = "wait 1\nexpect-object AdsManager/AdsCanvas/NoInternet\nnetwork on\n"
                              "expect-scene Main within 8\n";
    const Case cases[] = {{"a first run", false, nullptr}, {"consent stored", true, again.c_str()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o_.data_dir = (dir_ / (std::string("data_") + (c.consent_stored ? "stored" : "first"))).string();
        if (c.consent_stored) {
            o_.offline = false;
            ASSERT_EQ(play({"new_player.play"}), 0);
            engine::reset_process_state();  // a new start of the game
        }
        engine::Log::clear();
        o_.offline = true;
        if (c.script) {
            o_.root = COOKERY_SOURCE_DIR;
            o_.script = script(c.script);
            o_.then_scripts.clear();
            EXPECT_EQ(app::run(o_), 0);
        } else {
            EXPECT_EQ(play({"offline_notice.play"}), 0);
        }
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Consent information could not be updated"));
        EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "Consent information could not be updated"));
        EXPECT_TRUE(engine::Log::contains("The internet is back: asking for the consent information again."));
        engine::reset_process_state();
    }
}

// A new player's play of a whole line from its mode button, after the road
// to the mode menu (the scripts check the coins and the stored line and step
// after each Next); each finished step plays Sound_3 once (and line 3's
// packing step at each of its four runs: 11 steps and 3 more runs). Line 4's
// script lets the buckets' countdown run out once and restarts the step (a
// lost step plays no Sound_3), then fills them in time.
struct LineScript {
    const char* script;
    int sound_3_plays;
};

class LineScripts : public RunTest, public ::testing::WithParamInterface<LineScript> {};

TEST_P(LineScripts, PlayTheirLinesToTheirEnds) {
    const int before = engine::headless_audio()->plays_of("sound_3");
    EXPECT_EQ(play({"new_player.play", std::string(GetParam().script) + ".play"}), 0);
    EXPECT_EQ(engine::headless_audio()->plays_of("sound_3") - before, GetParam().sound_3_plays);
}

INSTANTIATE_TEST_SUITE_P(Plays, LineScripts,
                         ::testing::Values(LineScript{"line01", 3}, LineScript{"line02", 6}, LineScript{"line03", 14},
                                           LineScript{"line04", 4}, LineScript{"line05", 7}),
                         [](const auto& info) { return std::string(info.param.script); });

// Lines 6, 8 and 9 from the mode menu, after a new player's road to it, to
// their ends and back to the menu; each finished step, and the eat object's
// 21st tap that ends the line, plays Sound_3 once.
INSTANTIATE_TEST_SUITE_P(Lines, LineScripts,
                         ::testing::Values(LineScript{"line06", 6}, LineScript{"line08", 2}, LineScript{"line09", 4}),
                         [](const auto& info) { return std::string(info.param.script); });

// In a window on a loaded machine every frame may reach the front end's cap
// on game time: a coin-fly then spawns a coin a frame (its 0.08 s wait
// resumes at the next frame at the earliest), and a line's 100 coins take
// some 10.7 s to land instead of 9. The line scripts give the result they
// give at 60 frames a second: their coin checks wait for the coins still in
// the air.
class SlowFrames : public RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SlowFrames, TheLineScriptsPassWithEveryFrameAtTheCap) {
    o_.headless_frame = app::kLongestFrame;
    EXPECT_EQ(play({"new_player.play", std::string(GetParam()) + ".play"}), 0);
}

TEST_F(RunTest, TheWholeGamePaysWhatItPaysWithEveryFrameAtTheCap) {
    o_.headless_frame = app::kLongestFrame;
    EXPECT_EQ(play({"whole_game.play"}), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, SlowFrames,
                         ::testing::Values("line01", "line02", "line03", "line04", "line05", "line06", "line08",
                                           "line09", "line10"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::vector<std::string> places = {(dir_ / "no" / "such" / "folder.png").string(), dir_.string()};
    if (fs::exists("/dev/full")) places.push_back("/dev/full");  // every write fails: a full disk
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        o_.frames = 2;
        o_.screenshot = place;
        EXPECT_EQ(app::run(o_), 1);
        o_.frames = -1;
        o_.screenshot.clear();
        o_.script = script("screenshot \"" + place + "\"\n");
        EXPECT_EQ(app::run(o_), 1);
        o_.script.clear();
    }
}

// A screenshot goes only to a new or a regular file, and never onto the
// game's own files: a FIFO no one reads (which would hold the game for
// good), a link, a folder, the settings store, its side files and the
// analytics file are refused with the reason, and left as they were; a
// regular file is replaced whole, through a temporary file that does not
// stay.
TEST_F(RunTest, AScreenshotGoesOnlyToANewOrARegularFileAndNeverOntoTheGamesOwn) {
    const fs::path data = dir_ / "data";
    o_.frames = 2;
    ASSERT_EQ(app::run(o_), 0);  // the store is made
    ASSERT_TRUE(fs::exists(data / "settings.db"));
    const std::string fifo = (dir_ / "pipe.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string target = (dir_ / "target.png").string();
    std::ofstream(target) << "kept";
    const std::string link = (dir_ / "link.png").string();
    fs::create_symlink(target, link);
    std::ofstream(data / "analytics.jsonl") << "{}\n";
    struct Case {
        std::string place;
        std::string says;
    };
    const std::string own = "it is one of the game's own files in its data folder " + data.string();
    const Case refused[] = {
        {fifo, "it is a FIFO; a screenshot is written only to a new or a regular file"},
        {link, "it is a symbolic link, which is not followed"},
        {dir_.string(), "it is a folder"},
        {(data / "settings.db").string(), own},
        {(dir_ / "data" / "." / "settings.db").string(), own},
        {(data / "settings.db-wal").string(), own},
        {(data / "settings.db.kept").string(), own},
        {(data / "analytics.jsonl").string(), own},
        {(data / "analytics.jsonl.1").string(), own},
        {(data / "cookery.lock").string(), own},
    };
    auto contents = [](const fs::path& p) {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    };
    const std::string store_before = contents(data / "settings.db");
    for (const Case& c : refused) {
        for (bool by_script : {false, true}) {
            SCOPED_TRACE(c.place + (by_script ? " (a script's)" : " (--screenshot)"));
            if (by_script) o_.script = script("screenshot \"" + c.place + "\"\n");
            else o_.screenshot = c.place;
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(app::run(o_), 1);
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
            o_.script.clear();
            o_.screenshot.clear();
        }
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "kept");
    EXPECT_EQ(contents(data / "settings.db"), store_before);
    EXPECT_EQ(contents(data / "analytics.jsonl"), "{}\n");
    EXPECT_FALSE(fs::exists(data / "settings.db.kept"));
    EXPECT_FALSE(fs::exists(data / "analytics.jsonl.1"));

    // A regular file is replaced; a new one is made; both whole pictures.
    for (const std::string& place : {target, (dir_ / "new.png").string()}) {
        SCOPED_TRACE(place);
        o_.screenshot = place;
        EXPECT_EQ(app::run(o_), 0);
        int w = 0, h = 0;
        EXPECT_TRUE(app::png_size(place, &w, &h));
        EXPECT_EQ(w, 1280);
    }
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().front(), '.') << "a temporary file stayed: " << e.path();
}

// A data folder the store cannot use at all (here a file in its place):
// the run keeps its settings in memory and says, once, that it writes no
// analytics events either.
TEST_F(RunTest, SettingsInMemorySayThatAnalyticsAreNotWrittenEither) {
    std::ofstream(dir_ / "data") << "not a folder";
    o_.frames = 2;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::run(o_), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string says = "this run keeps them in memory, and writes no analytics events either";
    ASSERT_NE(err.find(says), std::string::npos) << err;
    EXPECT_EQ(err.find(says), err.rfind(says)) << "said once";
    EXPECT_EQ(analytics::SimulatedAnalytics::output_file(), "");
}

TEST_F(RunTest, ANonFiniteRunLengthIsRefused) {
    o_.seconds = std::numeric_limits<double>::infinity();
    EXPECT_EQ(app::run(o_), 2);
    o_.seconds = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(app::run(o_), 2);
}

// A step started by name starts with what the splash keeps alive: its end
// plays the step's sound and pays its coins as in the game.
TEST_F(RunTest, AStepStartedByNamePaysAndPlaysAsInTheGame) {
    o_.root = COOKERY_SOURCE_DIR;
    o_.scene = "Mode_4_0";
    std::string text = "unstored Current_Coins 200\n";
    for (int cob : {2, 1, 0}) {
        const std::string c = std::to_string(cob);
        text += "expect-armed Canvas/Mode_4_0/Tool_0/Corn[" + c + "] within 3\n"
                "drag Canvas/Mode_4_0/Tool_0/Corn[" + c + "] onto Canvas/Poses/Sheller\n"
                "expect-tappable Canvas/Poses/Sheller/Cob_" + c + " within 2\n";
        for (int tap = 0; tap < 4; ++tap) text += "tap Canvas/Poses/Sheller/Cob_" + c + "\n";
    }
    text += "expect-tappable Canvas/Step_Overlay/Next within 10\nexpect-sound sound_3\n"
            "expect-change Current_Coins 33 within 5\n";
    o_.script = script(text);
    EXPECT_EQ(app::run(o_), 0);
}

TEST_F(RunTest, FramesThenScreenshotAndUnknownScenes) {
    o_.frames = 3;
    o_.screenshot = (dir_ / "end.png").string();
    EXPECT_EQ(app::run(o_), 0);
    EXPECT_TRUE(fs::exists(o_.screenshot));
    o_.scene = "NoSuchScene";
    EXPECT_NE(app::run(o_), 0);
}

}  // namespace
