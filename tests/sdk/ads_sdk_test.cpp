// The ads SDK stand-in: when callbacks arrive, how the simulated network
// settles, what a shown ad does on the screen, banners, app-state changes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/ads/app_state_events.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/full_screen_ads.h"
#include "sdk/ads/main_thread_dispatcher.h"
#include "sdk/ads/simulated_network.h"
#include "tests/support/harness.h"

using ads::AdFormat;
using ads::AdScreen;
using ads::SimulatedNetwork;

namespace {

// The members are built before the constructor body runs, so the settings below are written after
// the harness exists. They are static, shared by the whole process, and a test that changes one
// relies on this constructor to put these two back for the next test.
class AdsSdkTest : public ::testing::Test {
protected:
    AdsSdkTest() {
        // With this off a load stays pending until the test calls settle_load or settle_all, so
        // the test picks both the moment and the outcome.
        SimulatedNetwork::settings().auto_settle = false;
        ads::AdsSdk::set_raise_events_on_main_thread(true);
    }

    // Loads one ad of type T and settles the load; the ad, or none.
    template <class T>
    std::shared_ptr<T> loaded(AdFormat format) {
        // The callback writes into this local by reference, so it has to run before the function
        // returns. With the main-thread option on, that happens in the step below.
        std::shared_ptr<T> got;
        T::load("unit", ads::AdRequest{}, [&got](std::shared_ptr<T> ad, std::optional<ads::AdError>) { got = ad; });
        // An ASSERT here would not compile, because it returns without a value. Callers that need
        // the ad check the returned pointer themselves.
        EXPECT_TRUE(SimulatedNetwork::settle_load(format, true));
        h.step();
        return got;
    }

    cookery::testing::Harness h;
};

// Counts the events of one ad. The listeners keep a pointer to this object, so it must not be
// moved or copied once watch has run, and it must outlive the events. watch leaves rewards alone,
// since a reward arrives through the callback given to show.
struct Record {
    int impressions = 0, clicks = 0, closed = 0, failed = 0, rewards = 0;
    void watch(ads::FullScreenAd& ad) {
        ad.impression_recorded.add_listener([this] { ++impressions; });
        ad.clicked.add_listener([this] { ++clicks; });
        ad.content_closed.add_listener([this] { ++closed; });
        ad.content_failed.add_listener([this](const ads::AdError&) { ++failed; });
    }
};

TEST_F(AdsSdkTest, CallbacksArriveInTheFrameAfterWithTheMainThreadOptionAndAtOnceWithout) {
    int results = 0;
    auto count = [&results](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
        EXPECT_TRUE(ad);
        EXPECT_FALSE(error);
        ++results;
    };
    ads::InterstitialAd::load("unit", {}, count);
    ASSERT_TRUE(SimulatedNetwork::settle_load(AdFormat::Interstitial, true));
    EXPECT_EQ(results, 0) << "waits for the main thread";
    h.step();
    EXPECT_EQ(results, 1);

    // The first result has already been delivered by the step above, so nothing is queued when the
    // option changes and the second result is counted on its own.
    ads::AdsSdk::set_raise_events_on_main_thread(false);
    ads::InterstitialAd::load("unit", {}, count);
    ASSERT_TRUE(SimulatedNetwork::settle_load(AdFormat::Interstitial, true));
    EXPECT_EQ(results, 2) << "raised from the SDK's own work";

    bool ran = false;
    // Work handed over explicitly still waits for the next step, even with the option for ad
    // events switched off.
    ads::MainThreadDispatcher::run_on_main_thread([&ran] { ran = true; });
    EXPECT_FALSE(ran);
    h.step();
    EXPECT_TRUE(ran);
}

TEST_F(AdsSdkTest, RequestsSettleByThemselvesInRealTimeOrByHand) {
    SimulatedNetwork::settings().auto_settle = true;
    SimulatedNetwork::settings().load_seconds = 1.0f;
    h.world().set_time_scale(0);  // the network does not stop with the game
    std::vector<bool> filled;
    auto record = [&filled](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError>) { filled.push_back(ad != nullptr); };
    ads::RewardedAd::load("unit", {}, record);
    // 0.9 s stays short of the 1.0 s load time and the further 0.2 s passes it, at 1.1 s in total.
    // World time is frozen throughout, so only real time can settle the load.
    h.run_seconds(0.9f);
    EXPECT_TRUE(filled.empty());
    h.run_seconds(0.2f);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_TRUE(filled[0]);

    SimulatedNetwork::settings().auto_settle = false;
    ads::RewardedAd::load("unit", {}, record);
    // Five times the load time passes, which shows that the request stays pending rather than
    // merely being slow.
    h.run_seconds(5);
    EXPECT_EQ(filled.size(), 1u) << "a test settles it";
    EXPECT_EQ(SimulatedNetwork::pending_loads(AdFormat::Rewarded), 1);
    // An unfilled load still calls back, with a null ad, so the list grows to two and its second
    // entry is false.
    ASSERT_TRUE(SimulatedNetwork::settle_load(AdFormat::Rewarded, false));
    h.step();
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_FALSE(filled[1]) << "no fill";
}

TEST_F(AdsSdkTest, ALoadOrAnInitialisationThatSettlesOfflineFailsWithANetworkError) {
    std::optional<ads::AdError> error;
    ads::AppOpenAd::load("unit", {}, [&error](auto, std::optional<ads::AdError> e) { error = e; });
    bool init_failed = false;
    ads::AdsSdk::initialize([&init_failed](const ads::InitializationStatus* s) { init_failed = s == nullptr; });
    // Both requests were made while online. The connection goes only before they settle, so the
    // failure must come from the state at settling time. A failed initialisation reports a null
    // status.
    engine::Application::set_internet_reachable(false);
    SimulatedNetwork::settle_all();
    h.step();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ads::error_code::kNetwork);
    EXPECT_TRUE(init_failed);
    EXPECT_FALSE(ads::AdsSdk::initialized());
}

TEST_F(AdsSdkTest, AnInterstitialShowsOnceAndClosesOnlyAfterItsCountdown) {
    SimulatedNetwork::settings().close_after_seconds = 3.0f;
    auto ad = loaded<ads::InterstitialAd>(AdFormat::Interstitial);
    ASSERT_TRUE(ad);
    Record r;
    r.watch(*ad);
    ASSERT_TRUE(ad->can_show_ad());
    ad->show();
    // The ad counts as used as soon as show is called, while its impression needs a step to reach
    // the listener.
    EXPECT_FALSE(ad->can_show_ad());
    h.step();
    EXPECT_EQ(r.impressions, 1);
    auto top = AdScreen::top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->headline, "Test ad");
    EXPECT_FALSE(top->can_close);
    EXPECT_FALSE(AdScreen::close()) << "no close button yet";

    EXPECT_TRUE(AdScreen::click());
    // 3.1 s passes the 3.0 s countdown. The refused close above left the ad on the screen, so the
    // same ad can be closed now.
    h.run_seconds(3.1f);
    EXPECT_TRUE(AdScreen::top()->can_close);
    EXPECT_TRUE(AdScreen::close());
    h.step();
    EXPECT_EQ(r.clicks, 1);
    EXPECT_EQ(r.closed, 1);
    EXPECT_FALSE(AdScreen::showing());

    // A second show raises content_failed and no second impression, so the count of impressions
    // stays at 1.
    ad->show();  // shown already
    h.step();
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.impressions, 1);
}

TEST_F(AdsSdkTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    SimulatedNetwork::settings().video_seconds = 5.0f;
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        // Each pass loads a new ad because one that was shown cannot be shown again, and a new
        // Record starts the counts at zero.
        auto ad = loaded<ads::RewardedAd>(AdFormat::Rewarded);
        ASSERT_TRUE(ad);
        Record r;
        r.watch(*ad);
        ad->show([&r](const ads::Reward&) { ++r.rewards; });
        h.run_seconds(watch ? 5.1f : 2.0f);
        ASSERT_TRUE(AdScreen::top());
        EXPECT_TRUE(AdScreen::top()->can_close) << "a video can be left at any time";
        EXPECT_TRUE(AdScreen::close());
        // Leaving after 2 s of a 5 s video leaves 3 s unwatched. Running on for 6 s would expose a
        // reward timer that kept counting after the close.
        h.run_seconds(6);
        EXPECT_EQ(r.rewards, watch ? 1 : 0);
        EXPECT_EQ(r.closed, 1);
    }
}

TEST_F(AdsSdkTest, ALaterAdCoversAnEarlierOneAndOnlyTheTopOnePlays) {
    SimulatedNetwork::settings().video_seconds = 2.0f;
    auto open = loaded<ads::AppOpenAd>(AdFormat::AppOpen);
    auto video = loaded<ads::RewardedInterstitialAd>(AdFormat::RewardedInterstitial);
    open->show();
    int rewards = 0;
    video->show([&rewards](const ads::Reward&) { ++rewards; });
    // The covered ad stays in the list, and it is on top again once the video is closed.
    ASSERT_EQ(AdScreen::full_screen().size(), 2u);
    EXPECT_EQ(AdScreen::top()->format, AdFormat::RewardedInterstitial);
    h.run_seconds(2.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(AdScreen::close());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::AppOpen);
    EXPECT_TRUE(AdScreen::close()) << "an app-open ad closes at once";
    EXPECT_FALSE(AdScreen::showing());
}

TEST_F(AdsSdkTest, ADestroyedAdRaisesNothingMoreAndLeavesTheScreen) {
    auto ad = loaded<ads::InterstitialAd>(AdFormat::Interstitial);
    Record r;
    r.watch(*ad);
    EXPECT_EQ(SimulatedNetwork::live_ads(), 1);
    ad->show();
    // The impression is still queued here, so the step that would deliver it must find nothing to
    // raise. The test still holds its pointer, so it is destroy, not the release of the last
    // owner, that brings live_ads down to 0.
    ad->destroy();  // before the impression reached the main thread
    h.step();
    EXPECT_EQ(r.impressions, 0);
    EXPECT_FALSE(AdScreen::showing());
    EXPECT_EQ(SimulatedNetwork::live_ads(), 0);
    EXPECT_FALSE(ad->can_show_ad());
}

TEST_F(AdsSdkTest, AHiddenBannerLoadsAndStaysHiddenUntilShown) {
    auto banner = std::make_shared<ads::BannerView>("unit", ads::AdSize::standard_banner(), ads::AdPosition::TopRight);
    banner->load({});
    // Hiding comes before the load settles, so a load that completes must not bring the banner
    // onto the screen by itself.
    banner->hide();
    ASSERT_TRUE(SimulatedNetwork::settle_load(AdFormat::Banner, true));
    EXPECT_TRUE(banner->is_loaded());
    EXPECT_TRUE(AdScreen::banners().empty());
    banner->show();
    auto shown = AdScreen::banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, ads::AdPosition::TopRight);
    EXPECT_EQ(shown[0].size, ads::AdSize::standard_banner());
    banner->destroy();
    EXPECT_TRUE(AdScreen::banners().empty());
    EXPECT_EQ(SimulatedNetwork::live_banners(), 0);
}

TEST_F(AdsSdkTest, TheWindowsFocusBecomesBackgroundAndForeground) {
    std::vector<ads::AppState> seen;
    auto id = ads::AppStateEvents::add_handler([&seen](ads::AppState s) { seen.push_back(s); });
    auto& input = h.world().system<engine::InputState>();
    auto push = [&](engine::InputEvent::Type t) {
        engine::InputEvent e;
        e.type = t;
        input.push(e);
        h.step(2);
    };
    push(engine::InputEvent::Type::FocusGained);  // the first focus of a run is no return
    EXPECT_TRUE(seen.empty());
    push(engine::InputEvent::Type::FocusLost);
    push(engine::InputEvent::Type::FocusGained);
    EXPECT_EQ(seen, (std::vector{ads::AppState::Background, ads::AppState::Foreground}));
    // The handler writes to a local vector, and after its removal a further focus loss must leave
    // the two recorded states as they are.
    ads::AppStateEvents::remove_handler(id);
    push(engine::InputEvent::Type::FocusLost);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AdsSdkTest, TheSameSeedDrawsTheSameFills) {
    SimulatedNetwork::settings().fill_rate = 0.5f;
    auto draw = [] {
        SimulatedNetwork::seed(7);
        std::vector<bool> fills;
        for (int i = 0; i < 16; ++i) ads::InterstitialAd::load("unit", {}, {});
        // Whether a load will fill is already decided while it is pending, so the draws can be
        // read before anything settles.
        for (auto& l : SimulatedNetwork::pending_loads()) fills.push_back(l.will_fill);
        // Empties the pending list. Otherwise the second draw would read 32 entries against the
        // first one's 16.
        SimulatedNetwork::settle_all();
        return fills;
    };
    auto first = draw();
    EXPECT_EQ(first, draw());
    // Two equal lists would prove little if all loads had the same outcome, so the first draw must
    // hold both fills and misses.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

}  // namespace
