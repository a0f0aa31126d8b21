// The ads service: its start-up and load schedule, each ad kind's load,
// show and reload, the app-open ad's lifetime, the interstitial's cover and
// real-time wait, banners, and its switches.
#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/wall_clock.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/sample_units.h"
#include "sdk/ads/simulated_network.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/case_name.h"

using ads::AdFormat;
using ads::AdScreen;
using ads::SimulatedNetwork;
using cookery::testing::AdsTest;

namespace {

// The loads the schedule makes, with the seconds after its start at which
// each was asked for.
std::vector<std::pair<AdFormat, float>> schedule_for(cookery::testing::Harness& h, float seconds) {
    std::vector<std::pair<AdFormat, float>> made;
    // Requests made before the call are left out of the result.
    const std::size_t before = SimulatedNetwork::requests().size();
    const float t0 = h.world().time();
    // The harness runs 60 frames to the second, so 5 s is 300 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        h.step();
        const auto& r = SimulatedNetwork::requests();
        // before + made.size() is the index of the first request not yet recorded. With before = 0
        // and two recorded, k starts at 2. Several requests made in one frame are all picked up
        // with the same time, as with the three banners at 3.5 s.
        for (std::size_t k = before + made.size(); k < r.size(); ++k) made.push_back({r[k].format, h.world().time() - t0});
    }
    return made;
}

TEST_F(AdsTest, AfterInitialisationEveryKindLoadsOnTheSchedule) {
    load();
    initialise();
    auto made = schedule_for(h, 5);
    const std::vector<std::pair<AdFormat, float>> expected = {
        {AdFormat::AppOpen, 0.5f},  {AdFormat::Interstitial, 2.0f},         {AdFormat::Banner, 3.5f},
        {AdFormat::Banner, 3.5f},   {AdFormat::Banner, 3.5f},               {AdFormat::RewardedInterstitial, 4.5f},
        {AdFormat::Rewarded, 4.5f}};
    // Stops the test on a wrong count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].first, expected[i].first) << "load " << i;
        // One and a half frames, 0.025 s, allow for a delay ending between two frames.
        EXPECT_NEAR(made[i].second, expected[i].second, 1.5f / 60) << "load " << i;
    }
    // The rewarded ad is the last of the seven loads, so back() is its request.
    EXPECT_EQ(SimulatedNetwork::requests().back().unit_id, ads::sample_units::kRewarded) << "test ads use the samples";
    // Index 5 is the sixth load in the expected list, the rewarded interstitial.
    EXPECT_EQ(SimulatedNetwork::requests()[5].request.keywords.size(), 1u) << "the rewarded interstitial's keyword";

    // The banners load hidden; the rectangle sits where the setting says.
    settle_all();
    EXPECT_TRUE(AdScreen::banners().empty());
    ASSERT_TRUE(service().rectBannerObj);
    EXPECT_EQ(service().rectBannerObj->position(), ads::AdPosition::BottomLeft);
    EXPECT_EQ(service().rectBannerObj->size(), ads::AdSize::medium_rectangle());
}

// The first three flags set the conditions of the start, and schedule_runs says whether any load
// may follow from it.
struct StartCase {
    std::string what;
    bool reachable_at_first_frame;
    bool init_succeeds;
    bool ads_off;
    bool schedule_runs;
};

class StartTest : public AdsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, TheScheduleRunsOnlyAfterASuccessfulStartWithAdsOn) {
    const auto& c = GetParam();
    // Stored before the scene loads, so the service finds the switch already set when it starts.
    if (c.ads_off) engine::Prefs::set_string("RemoveADPlayerPrefKey", "true");
    engine::Application::set_internet_reachable(c.reachable_at_first_frame);
    load();
    h.step(3);
    EXPECT_EQ(SimulatedNetwork::pending_initializations(), c.reachable_at_first_frame ? 1 : 0) << "offline it waits";
    engine::Application::set_internet_reachable(true);  // back later: the start goes on
    h.step();
    // Expected of every row: the start that waited offline is now made, and the one made online is
    // not made a second time. With ads switched off the SDK is still initialised; only the loads
    // stay away.
    EXPECT_EQ(SimulatedNetwork::pending_initializations(), 1);
    SimulatedNetwork::settle_initialization(c.init_succeeds);
    // Longer than the whole schedule, whose last loads come at 4.5 s, so an empty request list
    // means that it did not run.
    h.run_seconds(6);
    EXPECT_EQ(!SimulatedNetwork::requests().empty(), c.schedule_runs);
    if (!c.schedule_runs) {
        EXPECT_FALSE(service().isZentaRewardedVideoAvailable());
        service().ShowZentaInterstitial();  // a show request still loads its kind, unless ads are off
        h.step();
        // Separates the two rows without a schedule: after a failed initialisation a show request
        // still leads to one load, with ads switched off to none.
        EXPECT_EQ(SimulatedNetwork::pending_loads(AdFormat::Interstitial), c.ads_off ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartTest,
                         ::testing::Values(StartCase{"online", true, true, false, true},
                                           StartCase{"offline at the first frame, back later", false, true, false, true},
                                           StartCase{"initialisation failed", true, false, false, false},
                                           StartCase{"ads switched off", true, true, true, false}),
                         cookery::testing::CaseName());

TEST_F(AdsTest, OnALowEndDeviceNoAppOpenTopLeftBannerOrRewardedInterstitialLoads) {
    // Set before the load, because the service has already judged the device by the time load()
    // returns.
    engine::Application::set_system_memory_size_mb(1024);
    load(R"("useLowEndDeviceFlag": true)");
    EXPECT_TRUE(service().isLowEndDevice);
    initialise();
    auto made = schedule_for(h, 5);
    std::vector<AdFormat> kinds;
    for (auto& m : made) kinds.push_back(m.first);
    // Of the seven loads on a normal device four remain: the app-open ad, one of the three banners
    // and the rewarded interstitial drop out, and the others keep their order.
    EXPECT_EQ(kinds, (std::vector{AdFormat::Interstitial, AdFormat::Banner, AdFormat::Banner, AdFormat::Rewarded}));
    EXPECT_FALSE(service().bannerAdObjLeft);
    EXPECT_EQ(ads::AppStateEvents::handler_count(), 0u) << "no foreground handler";
}

TEST_F(AdsTest, LiveAdsKeepTheirUnitIds) {
    // Setting adsType to 1 keeps the unit id given by the scene, whereas the schedule test above,
    // on the fixture's defaults, sees the sample ids.
    load(R"("adsType": 1, "InterstitialAdID": "live/inter")");
    service().LoadZentaInterstitial_1();
    EXPECT_EQ(SimulatedNetwork::requests().back().unit_id, "live/inter");
}

TEST_F(AdsTest, WithoutAdsTheServiceDoesNothingAtAll) {
    load(R"("withoutAds": true)");
    EXPECT_FALSE(AdsManager::instance);
    // The static instance stays empty in this mode, so the component is fetched from its object to
    // show that direct calls on it do nothing either.
    auto* s = h.find("AdsManager")->get_component<AdsManager>();
    h.step();
    s->ShowZentaInterstitial();
    s->ShowBanner2();
    s->LoadAppOpenAd();
    s->LogEvent("Anything");
    // Outlasts the last scheduled load at 4.5 s.
    h.run_seconds(6);
    EXPECT_EQ(SimulatedNetwork::pending_initializations(), 0);
    EXPECT_TRUE(SimulatedNetwork::requests().empty());
    EXPECT_FALSE(s->isZentaRewardedVideoAvailable());
}

TEST_F(AdsTest, ALaterCopyRemovesItselfAndTheFirstServiceStays) {
    load();
    AdsManager* first = &service();
    h.load_text(scene());  // the same scene again: a second service awakes
    // The copy's removal is complete only once a frame has run, so the count is taken after it.
    h.step();
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(h.world().find_objects_of_type<AdsManager>().size(), 1u);
}

// -------------------------------------------------------------- app-open

TEST_F(AdsTest, AnAppOpenAdIsUsedForFourHoursAfterItsLoad) {
    load();
    load_ready(AdFormat::AppOpen);
    // Moves the wall clock alone, without running frames: the ad is now 3 h 59 min 59 s old, one
    // second inside its lifetime.
    engine::WallClock::advance(std::chrono::hours(4) - std::chrono::seconds(1));
    service().ShowAppOpenAd();
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::AppOpen);
    AdScreen::close();
    h.step(2);

    settle(AdFormat::AppOpen);  // the reload after its close
    // The age counts from the reloaded ad's own load, so this one is 4 h 0 min 1 s old, whatever
    // was advanced before.
    engine::WallClock::advance(std::chrono::hours(4) + std::chrono::seconds(1));
    service().ShowAppOpenAd();
    EXPECT_FALSE(AdScreen::showing()) << "expired: not shown";
    EXPECT_EQ(SimulatedNetwork::pending_loads(AdFormat::AppOpen), 1) << "a new one is asked for instead";
}

TEST_F(AdsTest, ComingBackToTheForegroundShowsTheAppOpenAd) {
    load();
    load_ready(AdFormat::AppOpen);
    ads::AppStateEvents::notify(ads::AppState::Background);
    // Going to the background must show nothing by itself; the ad belongs to the return.
    h.step();
    EXPECT_FALSE(AdScreen::showing());
    ads::AppStateEvents::notify(ads::AppState::Foreground);
    h.step();
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::AppOpen);
}

// ----------------------------------------------------------- interstitial

TEST_F(AdsTest, AnInterstitialWaitsTwoSecondsOfRealTimeUnderItsCover) {
    load();
    load_ready(AdFormat::Interstitial);
    // An app-open ad is kept ready so that the check after the close means something: without one,
    // nothing could show there whatever the flag said.
    load_ready(AdFormat::AppOpen);
    engine::Object* cover = h.find_any("AdsManager/AdsCanvas/Cover");
    h.world().set_time_scale(0);  // the game paused: the wait still ends
    service().ShowZentaInterstitial();
    EXPECT_TRUE(cover->active_self());
    // The flag drops with the request, not when the ad appears, so an app-open ad cannot come up
    // during the two seconds under the cover.
    EXPECT_FALSE(service().canshowAppOpenAd);
    h.run_seconds(1.9f);
    EXPECT_FALSE(AdScreen::showing());
    // Together with the 1.9 s above this makes 2.1 s, so the ad has to appear between the two
    // checks, around the 2 s mark.
    h.run_seconds(0.2f);
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::Interstitial);
    EXPECT_FALSE(cover->active_self());
    h.world().set_time_scale(1);

    // Waits out the simulated network's delay before closing, with a tenth of a second to spare,
    // since close() has to succeed next.
    h.run_seconds(SimulatedNetwork::settings().close_after_seconds + 0.1f);
    ASSERT_TRUE(AdScreen::close());
    h.step(2);
    EXPECT_FALSE(AdScreen::showing()) << "the close handler's app-open show waits for canshowAppOpenAd";
    EXPECT_EQ(SimulatedNetwork::pending_loads(AdFormat::Interstitial), 1) << "reloaded";
    // App-open ads are allowed again 2 s after the close, so the show that was held back above now
    // works.
    h.run_seconds(2.1f);
    EXPECT_TRUE(service().canshowAppOpenAd);
    service().ShowAppOpenAd();
    EXPECT_TRUE(AdScreen::showing());
}

// The show has to give up before it changes anything: the app-open flag stays true and the loaded
// interstitial stays usable. Had it stopped halfway, app-open ads could have stayed blocked with
// no close to release them.
TEST_F(AdsTest, WithoutACoverTheInterstitialShowDoesNothing) {
    load(R"("adloadingImage": null)");
    load_ready(AdFormat::Interstitial);
    service().ShowZentaInterstitial();
    h.run_seconds(3);
    EXPECT_FALSE(AdScreen::showing());
    EXPECT_TRUE(service().canshowAppOpenAd);
    EXPECT_TRUE(service().interstitialAdObj->can_show_ad());
}

TEST_F(AdsTest, OverlappingLoadsLeaveOneAdAndTheOtherWithoutHandlers) {
    load();
    service().LoadZentaInterstitial_1();
    service().LoadZentaInterstitial_1();  // before the first has answered
    ASSERT_EQ(SimulatedNetwork::pending_loads(AdFormat::Interstitial), 2);
    settle(AdFormat::Interstitial);
    // Keeps a handle of its own, so the replaced ad can still be examined after the service has
    // let go of it.
    auto first = service().interstitialAdObj;
    settle(AdFormat::Interstitial);
    EXPECT_EQ(SimulatedNetwork::live_ads(), 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->destroyed());
    // With its handlers gone, the replaced ad can no longer set off a reload or an app-open show.
    EXPECT_EQ(first->content_closed.count(), 0u);
    EXPECT_NE(service().interstitialAdObj, first);
    // Exactly one handler: with two, a single close would be handled twice.
    EXPECT_EQ(service().interstitialAdObj->content_closed.count(), 1u);

    // A failed answer after a good one leaves none, and leaks nothing either.
    service().LoadZentaInterstitial_1();
    // Starts with one live ad. The good answer puts a new ad in place, then the failed one clears
    // that as well, so the live count ends at 0 instead of leaving an ad that nothing refers to.
    service().LoadZentaInterstitial_1();
    settle(AdFormat::Interstitial);
    settle(AdFormat::Interstitial, false);
    EXPECT_FALSE(service().interstitialAdObj);
    EXPECT_EQ(SimulatedNetwork::live_ads(), 0);
}

// --------------------------------------------------------------- banners

TEST_F(AdsTest, AShowBeforeAnyBannerOnlyLoadsItAndTheNextShowShowsIt) {
    load();
    service().ShowBanner2();
    // The first show only notes that a view is needed; the next update creates it and asks for the
    // load.
    h.step();
    ASSERT_TRUE(service().bannerAdObjRight);
    settle(AdFormat::Banner);
    // The load finishes hidden, because the earlier show request is not remembered.
    EXPECT_TRUE(AdScreen::banners().empty());
    service().ShowBanner2();
    auto shown = AdScreen::banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, ads::AdPosition::TopRight);
    service().HideBanner2();
    EXPECT_TRUE(AdScreen::banners().empty());
}

TEST_F(AdsTest, ARectangleShowReplacesTheEarlierOneWhereAsked) {
    load();
    service().LoadRectBanner(ads::AdPosition::Top);
    // Held separately because the show below puts a new view into rectBannerObj.
    auto earlier = service().rectBannerObj;
    service().ShowRectBanner(ads::AdPosition::BottomLeft);
    EXPECT_TRUE(earlier->destroyed());
    EXPECT_EQ(service().rectBannerPos, ads::AdPosition::BottomLeft);
    settle_all();
    auto shown = AdScreen::banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, ads::AdPosition::BottomLeft);
    service().HideRectBanner();
    EXPECT_TRUE(AdScreen::banners().empty());
    // Hiding keeps the view alive for a later show, and the count of one also proves that the
    // replaced rectangle was destroyed.
    EXPECT_EQ(SimulatedNetwork::live_banners(), 1);
}

TEST_F(AdsTest, ABannerShowWithoutAViewLoadsNothingWhenAdsGoOffBeforeTheNextUpdate) {
    load();
    service().ShowBanner2();
    service().ShowBanner1();
    service().RemoveAdsCalling();  // in the same frame, before the loads' update
    // Two frames give the postponed loads their chance to run; they have to look at the switch
    // again at that point, not just when the show was called.
    h.step(2);
    EXPECT_FALSE(service().bannerAdObjRight);
    EXPECT_FALSE(service().bannerAdObjLeft);
    EXPECT_TRUE(SimulatedNetwork::requests().empty());
}

TEST_F(AdsTest, WithAdsSwitchedOffShowsDoNothingButHidesStillLoadNothing) {
    load();
    service().RemoveAdsCalling();
    EXPECT_TRUE(service().isRemoveAd());
    service().ShowBanner1();
    // No view exists yet, and a hide must not bring one about.
    service().HideBanner2();
    service().ShowRectBanner(ads::AdPosition::BottomLeft);
    service().ShowZentaInterstitial();
    h.step(2);
    // One check covers all the calls above, since a load of any kind would add a request.
    EXPECT_TRUE(SimulatedNetwork::requests().empty());
}

}  // namespace
