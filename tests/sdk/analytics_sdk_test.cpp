// The analytics SDK stand-in: the dependency check's continuation on a
// worker thread, the collection switch, event names, the JSON lines file.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/wall_clock.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/simulated_analytics.h"
#include "tests/support/harness.h"

using analytics::Analytics;
using analytics::DependencyStatus;
using analytics::SimulatedAnalytics;

namespace {

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest() { SimulatedAnalytics::settings().auto_settle = false; }
    cookery::testing::Harness h;
};

std::vector<nlohmann::json> read_lines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(AnalyticsSdkTest, TheCheckContinuesOnAWorkerThreadWithItsStatus) {
    std::atomic<int> runs{0};
    std::thread::id where;
    DependencyStatus got = DependencyStatus::Available;
    auto task = Analytics::check_and_fix_dependencies_async();
    task->continue_with([&](DependencyStatus s) {
        where = std::this_thread::get_id();
        got = s;
        ++runs;
    });
    EXPECT_EQ(SimulatedAnalytics::pending_checks(), 1);
    ASSERT_TRUE(SimulatedAnalytics::settle_check(DependencyStatus::Outdated));
    SimulatedAnalytics::wait_for_workers();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(got, DependencyStatus::Outdated);
    EXPECT_NE(where, std::this_thread::get_id());

    // A continuation added after the result runs too, once.
    task->continue_with([&](DependencyStatus) { ++runs; });
    SimulatedAnalytics::wait_for_workers();
    EXPECT_EQ(runs, 2);
}

TEST_F(AnalyticsSdkTest, EventsAreWrittenAsJsonLinesOnlyWhileCollectionIsOn) {
    const std::string file = h.temp_dir() + "/analytics.jsonl";
    SimulatedAnalytics::set_output_file(file);
    Analytics::log_event("Before_Collection");
    EXPECT_EQ(SimulatedAnalytics::dropped_events(), 1);

    Analytics::set_collection_enabled(true);
    Analytics::set_user_property(analytics::user_property::kSignUpMethod, "test \"network\"");
    Analytics::log_event("First_Open");
    Analytics::log_event("Level_Done", {{"line", int64_t{5}}, {"coins", 30.5}, {"step", std::string("Mode_5_0")}});

    auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "First_Open");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[0]["user"]["sign_up_method"], "test \"network\"");
    EXPECT_EQ(lines[1]["params"]["line"], 5);
    EXPECT_DOUBLE_EQ(lines[1]["params"]["coins"].get<double>(), 30.5);
    EXPECT_EQ(lines[1]["params"]["step"], "Mode_5_0");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2024-05-01T12:00:00.250Z").size());
}

TEST_F(AnalyticsSdkTest, TimeStampsFollowTheDevicesClock) {
    Analytics::set_collection_enabled(true);
    Analytics::log_event("A");
    engine::WallClock::advance(std::chrono::hours(24 * 365));
    Analytics::log_event("B");
    auto events = SimulatedAnalytics::events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_LT(events[0].time, events[1].time);
    EXPECT_NE(events[0].time.substr(0, 4), events[1].time.substr(0, 4));
}

TEST_F(AnalyticsSdkTest, ABadEventNameThrows) {
    Analytics::set_collection_enabled(true);
    for (const char* bad : {"", "First Open", "1st_open", "this_name_is_much_longer_than_sixty_four_characters_which_is_the_limit"})
        EXPECT_THROW(Analytics::log_event(bad), std::invalid_argument) << '"' << bad << '"';
    EXPECT_NO_THROW(Analytics::log_event("Interstitial_1_Ad_Clicked"));
    EXPECT_EQ(SimulatedAnalytics::events().size(), 1u);
}

}  // namespace
