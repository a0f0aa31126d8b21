// The analytics SDK stand-in: the dependency check's continuation on a
// worker thread, the collection switch, event names, the JSON lines file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/analytics_file.h"
#include "sdk/analytics/simulated_analytics.h"
#include "tests/support/harness.h"

using analytics::Analytics;
using analytics::DependencyStatus;
using analytics::SimulatedAnalytics;

namespace {

// Base of the tests below: the dependency check settles only when a test calls settle_check, so
// its pending state can be looked at first.
class AnalyticsSdkTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so the setting is written after whatever
    // its construction sets up.
    AnalyticsSdkTest() { SimulatedAnalytics::settings().auto_settle = false; }
    cookery::testing::Harness h;
};

// Parses each line on its own, so a line cut short throws and fails the test instead of being
// skipped. A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<nlohmann::json> read_lines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(AnalyticsSdkTest, TheCheckContinuesOnAWorkerThreadWithItsStatus) {
    // Atomic because the continuation counts on the worker; `where` and `got` are plain and may be
    // read only after wait_for_workers has returned.
    std::atomic<int> runs{0};
    std::thread::id where;
    // Starts at a value other than the one settled below, so Outdated can only have come through
    // the continuation.
    DependencyStatus got = DependencyStatus::Available;
    auto task = Analytics::check_and_fix_dependencies_async();
    task->continue_with([&](DependencyStatus s) {
        where = std::this_thread::get_id();
        got = s;
        ++runs;
    });
    // Adding a continuation does not settle the check: it stays pending until settle_check gives
    // it a status.
    EXPECT_EQ(SimulatedAnalytics::pending_checks(), 1);
    ASSERT_TRUE(SimulatedAnalytics::settle_check(DependencyStatus::Outdated));
    SimulatedAnalytics::wait_for_workers();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(got, DependencyStatus::Outdated);
    EXPECT_NE(where, std::this_thread::get_id());

    // A continuation added after the result runs too, once.
    task->continue_with([&](DependencyStatus) { ++runs; });
    SimulatedAnalytics::wait_for_workers();
    // The count goes from 1 to 2: the late continuation ran and the first one was not run again.
    EXPECT_EQ(runs, 2);
}

TEST_F(AnalyticsSdkTest, EventsAreWrittenAsJsonLinesOnlyWhileCollectionIsOn) {
    const std::string file = h.temp_dir() + "/analytics.jsonl";
    SimulatedAnalytics::set_output_file(file);
    // Collection is still off, so this event is counted as dropped; it must not turn up later
    // either, which the count of two lines below shows.
    Analytics::log_event("Before_Collection");
    EXPECT_EQ(SimulatedAnalytics::dropped_events(), 1);

    Analytics::set_collection_enabled(true);
    // The quotes inside the value check the escaping: unescaped they would break the line and
    // read_lines would throw.
    Analytics::set_user_property(analytics::user_property::kSignUpMethod, "test \"network\"");
    Analytics::log_event("First_Open");
    // One parameter of each kind: whole number, floating point and text. The reads below check
    // that they come back from JSON as they went in.
    Analytics::log_event("Level_Done", {{"line", int64_t{5}}, {"coins", 30.5}, {"step", std::string("Mode_5_0")}});

    // Events reach the file on another thread, so the file is read only after a flush.
    SimulatedAnalytics::flush();
    auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "First_Open");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[0]["user"]["sign_up_method"], "test \"network\"");
    EXPECT_EQ(lines[1]["params"]["line"], 5);
    EXPECT_DOUBLE_EQ(lines[1]["params"]["coins"].get<double>(), 30.5);
    EXPECT_EQ(lines[1]["params"]["step"], "Mode_5_0");
    // The time itself changes from run to run, so only its length is compared with that of a
    // sample, 24 characters.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2024-05-01T12:00:00.250Z").size());
}

// The events file is written off the game's thread, only as a regular file:
// a FIFO, a link or a folder in its place loses the events to the file (the
// game keeps them, and says so once) and never holds the game up.
TEST_F(AnalyticsSdkTest, AFileThatIsNoRegularFileIsSaidOnceAndNeverWaitedOn) {
    const std::string dir = h.temp_dir();
    const std::string target = dir + "/target.jsonl";
    // The link's target has to exist and be empty, so that a byte written through the link shows
    // at the end.
    std::ofstream(target) << "";
    // `make` puts the odd file in place just before its case runs, and `says` is the reason
    // expected in the log.
    struct Case {
        std::string what, path;
        std::function<void()> make;
        std::string says;
    };
    // Stays -1 unless the second case opens the FIFO, which tells the end of the test whether
    // there is a descriptor to read and close.
    int reader = -1;
    const std::vector<Case> cases = {
        {"a FIFO no one reads", dir + "/fifo.jsonl", [&] { ASSERT_EQ(::mkfifo((dir + "/fifo.jsonl").c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a FIFO someone reads", dir + "/read.jsonl",
         [&] {
             ASSERT_EQ(::mkfifo((dir + "/read.jsonl").c_str(), 0600), 0);
             // With a reader present, opening the FIFO for writing can succeed, so a failing open
             // alone cannot catch this case. O_NONBLOCK lets this open return with no writer
             // there.
             reader = ::open((dir + "/read.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         "it is not a regular file"},
        {"a link", dir + "/link.jsonl", [&] { std::filesystem::create_symlink(target, dir + "/link.jsonl"); },
         "it is a symbolic link, which is not followed"},
        {"a folder", dir + "/folder.jsonl", [&] { std::filesystem::create_directory(dir + "/folder.jsonl"); },
         "it is a folder"},
    };
    Analytics::set_collection_enabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // The log is counted per case, so the lines of the case before must go first.
        engine::Log::clear();
        SimulatedAnalytics::set_output_file(c.path);
        Analytics::log_event("First_Open");
        Analytics::log_event("Level_Done");
        SimulatedAnalytics::flush();
        // A third event after the first flush: the reason must not be logged again for it, but it
        // must be in the total that report_losses gives, 2 + 1 = 3.
        Analytics::log_event("Level_Done");
        SimulatedAnalytics::flush();
        SimulatedAnalytics::advance(0.1f);
        EXPECT_EQ(engine::Log::count("Analytics events are not written to " + c.path + ": " + c.says), 1);
        EXPECT_EQ(SimulatedAnalytics::events().back().name, "Level_Done") << "the game keeps its events";
        // At closing, how many: not only the first reason.
        SimulatedAnalytics::report_losses();
        EXPECT_EQ(engine::Log::count("Analytics: 3 events of this run were not written to " + c.path), 1);
    }
    if (reader >= 0) {
        char buf[64];
        // An empty FIFO gives 0 when no writer has it open and -1 when one has, as the descriptor
        // does not block; a positive count would mean that event bytes got in.
        EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "nothing was written into the FIFO";
        ::close(reader);
    }
    EXPECT_TRUE(read_lines(target).empty()) << "the link's target is left alone";
    SimulatedAnalytics::set_output_file("");
}

// The file holds at most max_file_bytes: past that it becomes FILE.1 (the
// one old file kept) and begins again; the events in memory are bounded too.
TEST_F(AnalyticsSdkTest, TheFileRollsOverAndTheEventsKeptAreBounded) {
    SimulatedAnalytics::settings().max_file_bytes = 1000;
    SimulatedAnalytics::settings().max_kept_events = 7;
    const std::string file = h.temp_dir() + "/analytics.jsonl";
    SimulatedAnalytics::set_output_file(file);
    Analytics::set_collection_enabled(true);
    // `n` numbers the events 0 to 39, so the checks below can tell which were kept and in what
    // order.
    for (int i = 0; i < 40; ++i) Analytics::log_event("Step", {{"n", int64_t{i}}});
    SimulatedAnalytics::flush();
    EXPECT_LE(std::filesystem::file_size(file), 1000u);
    // file_size throws for a missing file, so this line also checks that a roll-over happened.
    EXPECT_LE(std::filesystem::file_size(file + ".1"), 1000u);
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
    // The old file and the new one hold the latest events, in order, each whole.
    auto lines = read_lines(file + ".1");
    auto newer = read_lines(file);
    lines.insert(lines.end(), newer.begin(), newer.end());
    ASSERT_GT(lines.size(), 10u);
    // The last line must be event 39 and the numbers must run without a gap. With 12 lines the
    // first is 40 - 12 + 0 = 28 and the last 40 - 12 + 11 = 39.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["params"]["n"], 40 - int(lines.size()) + int(i));

    auto kept = SimulatedAnalytics::events();
    ASSERT_EQ(kept.size(), 7u);
    // Seven kept out of 0 to 39 are 33 to 39: the oldest go first.
    EXPECT_EQ(std::get<int64_t>(kept.front().parameters.at(0).second), 33);
    EXPECT_EQ(std::get<int64_t>(kept.back().parameters.at(0).second), 39);
    EXPECT_FALSE(engine::Log::contains("Analytics events are not written"));
}

// A write that blocks (a frozen file system): a flush, as closing makes it,
// waits only so long, and says how many events waiting were given up.
TEST_F(AnalyticsSdkTest, AFlushWaitsForAWriteThatBlocksOnlySoLong) {
    using namespace std::chrono_literals;
    // Static, so that the captureless function below can reach them and they still exist should
    // the writer thread be in it after the test body ends.
    static std::mutex frozen_mutex;
    static std::condition_variable thawed;
    static bool frozen;
    static int blocked;
    // Statics keep their values when the test is repeated in one process, so both are set again
    // here.
    frozen = true;
    blocked = 0;
    analytics::AnalyticsFile::set_write_function([](int fd, const void* data, std::size_t size) -> ssize_t {
        std::unique_lock lock(frozen_mutex);
        ++blocked;
        thawed.notify_all();
        // Waiting lets go of the mutex, so the test can take it to look at `blocked` and to clear
        // `frozen`.
        thawed.wait(lock, [] { return !frozen; });
        return ::write(fd, data, size);
    });
    const std::string file = h.temp_dir() + "/analytics.jsonl";
    SimulatedAnalytics::set_output_file(file);
    Analytics::set_collection_enabled(true);
    for (int i = 0; i < 5; ++i) Analytics::log_event("Step", {{"n", int64_t{i}}});
    {
        std::unique_lock lock(frozen_mutex);
        // The flush must meet a write already under way, so the test first waits for one.
        ASSERT_TRUE(thawed.wait_for(lock, 20s, [] { return blocked > 0; })) << "the writer is in a write that blocks";
    }
    EXPECT_FALSE(SimulatedAnalytics::flush(100ms));
    // 0.1 s is the 100ms given to flush, and the 5 are all the events logged, whatever the blocked
    // write holds among them.
    EXPECT_EQ(engine::Log::count("Analytics events are not written to " + file +
                                 ": the disk took no write for 0.1 s; 5 events waiting were given up"),
              1);
    {
        std::lock_guard lock(frozen_mutex);
        // Changed under the mutex, so the writer cannot check the flag, miss the change and then
        // sleep through the notify.
        frozen = false;
    }
    thawed.notify_all();
    analytics::AnalyticsFile::set_write_function(nullptr);
    // The disk answers again: later events are written as ever.
    Analytics::log_event("After_The_Thaw");
    EXPECT_TRUE(SimulatedAnalytics::flush(20s));
    auto lines = read_lines(file);
    ASSERT_FALSE(lines.empty());
    // Only the last line is checked: the write that was held goes on after the thaw, so lines of
    // the earlier events may be in the file too.
    EXPECT_EQ(lines.back()["event"], "After_The_Thaw");
    SimulatedAnalytics::set_output_file("");
}

TEST_F(AnalyticsSdkTest, TimeStampsFollowTheDevicesClock) {
    Analytics::set_collection_enabled(true);
    Analytics::log_event("A");
    engine::WallClock::advance(std::chrono::hours(24 * 365));
    Analytics::log_event("B");
    auto events = SimulatedAnalytics::events();
    ASSERT_EQ(events.size(), 2u);
    // The time text starts with the year and has a fixed width, so comparing the strings compares
    // the times.
    EXPECT_LT(events[0].time, events[1].time);
    EXPECT_NE(events[0].time.substr(0, 4), events[1].time.substr(0, 4));
}

TEST_F(AnalyticsSdkTest, ABadEventNameThrows) {
    Analytics::set_collection_enabled(true);
    for (const char* bad : {"", "First Open", "1st_open", "this_name_is_much_longer_than_sixty_four_characters_which_is_the_limit"})
        EXPECT_THROW(Analytics::log_event(bad), std::invalid_argument) << '"' << bad << '"';
    EXPECT_NO_THROW(Analytics::log_event("Interstitial_1_Ad_Clicked"));
    // Only the good name is kept: a name that throws leaves no event behind.
    EXPECT_EQ(SimulatedAnalytics::events().size(), 1u);
}

}  // namespace
