// The offline notice: it pauses the game while the network is away, comes
// back off (and the game on) when a retry finds the network again, and
// never leaves a later scene frozen.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/player.h"

using cookery::testing::AdsTest;

namespace {

constexpr const char* kChecker = R"("useInternetChecker": true)";

class OfflineTest : public AdsTest {
protected:
    engine::Object* notice() { return h.find_any("AdsManager/AdsCanvas/Offline"); }
    bool paused() { return h.world().time_scale() == 0.0f; }

    // Offline from the start: the check at 0.5 s puts the notice up.
    void go_offline() {
        engine::Application::set_internet_reachable(false);
        load(kChecker);
        h.run_seconds(0.6f);
        ASSERT_TRUE(notice()->active_self());
        ASSERT_TRUE(paused());
    }
};

TEST_F(OfflineTest, OnlineTheCheckLeavesTheGameRunning) {
    load(kChecker);
    h.run_seconds(1);
    EXPECT_FALSE(notice()->active_self());
    EXPECT_FALSE(paused());
}

TEST_F(OfflineTest, TheNoticePausesUntilARetryFindsTheNetworkBack) {
    go_offline();
    const float game_time = h.world().time();
    h.run_seconds(AdsManager::kOfflineRetrySeconds * 3);  // retries that still find no network
    EXPECT_TRUE(paused());
    EXPECT_FLOAT_EQ(h.world().time(), game_time) << "the game's time stands still";

    engine::Application::set_internet_reachable(true);
    EXPECT_TRUE(h.run_until([&] { return !paused(); }, AdsManager::kOfflineRetrySeconds + 0.1f))
        << "a retry on a timer of real time";
    EXPECT_FALSE(notice()->active_self());
    EXPECT_EQ(h.world().time_scale(), 1.0f);
}

TEST_F(OfflineTest, TheRetryButtonChecksAtOnce) {
    go_offline();
    cookery::testing::Player player(h);
    player.tap("AdsManager/AdsCanvas/Offline/Retry");
    EXPECT_TRUE(paused()) << "still offline";
    engine::Application::set_internet_reachable(true);
    player.tap("AdsManager/AdsCanvas/Offline/Retry");
    EXPECT_FALSE(paused());
    EXPECT_FALSE(notice()->active_self());
}

TEST_F(OfflineTest, ANoticeThatGoesWithItsSceneTakesItsPauseAlong) {
    // The notice sits in the scene, not under the service.
    engine::Application::set_internet_reachable(false);
    load(R"("useInternetChecker": true, "InterIsNotAvailImg": "Notice")",
         R"({"name": "Notice", "active": false, "components": []})");
    h.run_seconds(0.6f);
    ASSERT_TRUE(paused());
    h.load_text(R"({"objects": [{"name": "Later"}]})", "Later");
    h.step();
    EXPECT_FALSE(paused()) << "the later scene does not inherit the pause";
}

TEST_F(OfflineTest, ALaterSceneStartsFromAFreshCheck) {
    go_offline();
    h.load_text(R"({"objects": [{"name": "Later"}]})", "Later");
    h.world().set_time_scale(1);  // as a loading screen would
    h.step();
    EXPECT_TRUE(paused()) << "still offline: the notice is still up and pauses this scene too";
    EXPECT_TRUE(notice()->active_self());
    engine::Application::set_internet_reachable(true);
    h.load_text(R"({"objects": [{"name": "Third"}]})", "Third");
    h.step();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(notice()->active_self());
}

}  // namespace
