// The service's analytics: the start-up continuation on a worker thread,
// "First Open" once per install, the ad events, names with spaces and names
// the SDK refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/state/StoredKeys.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/analytics/simulated_analytics.h"
#include "tests/game/ads/ads_fixture.h"

using analytics::SimulatedAnalytics;
using cookery::testing::AdsTest;

namespace {

std::vector<std::string> event_names() {
    std::vector<std::string> out;
    for (auto& e : SimulatedAnalytics::events()) out.push_back(e.name);
    return out;
}

// Settles every dependency check, waits for the continuations, and runs the
// frame in which what they posted arrives.
void finish_start_up(cookery::testing::Harness& h) {
    while (SimulatedAnalytics::settle_check()) {
    }
    SimulatedAnalytics::wait_for_workers();
    h.step();
}

TEST_F(AdsTest, TheStartUpSetsTheSdkUpAndSendsFirstOpenWithAnUnderscore) {
    load();
    finish_start_up(h);
    EXPECT_TRUE(SimulatedAnalytics::collection_enabled());
    EXPECT_FALSE(SimulatedAnalytics::user_properties().at(analytics::user_property::kSignUpMethod).empty());
    EXPECT_EQ(SimulatedAnalytics::session_timeout(), std::chrono::minutes(30));
    EXPECT_EQ(event_names(), std::vector<std::string>{"First_Open"});
    EXPECT_TRUE(engine::Log::contains("Logging an Event: First_Open"));
}

TEST_F(AdsTest, FirstOpenIsSentOncePerInstallNotOncePerService) {
    load();
    finish_start_up(h);
    for (int i = 0; i < 3; ++i) {
        h.load_text(scene());  // every load of the scene makes a copy, which starts the analytics again
        finish_start_up(h);
    }
    EXPECT_EQ(event_names(), std::vector<std::string>{"First_Open"});
}

TEST_F(AdsTest, ALaterRunOfTheSameInstallSendsNoFirstOpen) {
    StoredKeys::First_Open_Sent.set(1);  // what the first run left
    load();
    finish_start_up(h);
    EXPECT_TRUE(SimulatedAnalytics::collection_enabled());
    EXPECT_TRUE(event_names().empty());
}

TEST_F(AdsTest, TheContinuationOutlivesTheCopyThatStartedIt) {
    load();
    finish_start_up(h);
    h.load_text(scene());  // a copy: it asks for the check, then is gone at the end of the frame
    h.step(2);
    ASSERT_EQ(SimulatedAnalytics::pending_checks(), 1);
    ASSERT_EQ(h.world().find_objects_of_type<AdsManager>().size(), 1u);
    // Its continuation runs now, on a worker, with the copy long freed
    // (the address sanitiser would report any read of it).
    SimulatedAnalytics::settings().check_result = analytics::DependencyStatus::Missing;
    finish_start_up(h);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "Could not resolve all analytics dependencies: missing"));
}

TEST_F(AdsTest, EventNamesLoseTheirSpacesAndARefusedNameIsOnlyLogged) {
    load();
    finish_start_up(h);
    service().LogEvent("Level Done Fast");
    service().LogEvent("9 lives");
    EXPECT_EQ(event_names(), (std::vector<std::string>{"First_Open", "Level_Done_Fast"}));
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "Exception Generated"));
}

TEST_F(AdsTest, ImpressionsAndClicksOfEachKindAreSent) {
    load();
    finish_start_up(h);
    for (auto format : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded, ads::AdFormat::RewardedInterstitial}) {
        load_ready(format);
        if (format == ads::AdFormat::Interstitial) {
            service().ShowZentaInterstitial();
            h.run_seconds(2.1f);
        } else {
            service().a = format == ads::AdFormat::Rewarded ? 0 : 1;
            service().ShowRewardedAD([] {});
        }
        ASSERT_TRUE(ads::AdScreen::click());
        h.step(2);
        ads::AdScreen::watch_to_end();
        h.run_seconds(3.1f);
        ASSERT_TRUE(ads::AdScreen::close());
        h.step(2);
    }
    EXPECT_EQ(event_names(), (std::vector<std::string>{
                                 "First_Open", "Interstitial_1_Impression_Recorded", "Interstitial_1_Ad_Clicked",
                                 "RewardedVideo_Ad_Impression_Recorded", "RewardedVideo_Ad_Clicked",
                                 "Rewarded_InterstitialAd_Impression_Recorded", "Rewarded_InterstitialAd_Clicked"}));
}

}  // namespace
