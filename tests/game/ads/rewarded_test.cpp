// Rewarded videos: which kind a request shows, what pays (a video watched to
// its end pays its own request once; one closed early pays nothing, then or
// later), and the adapter the salon asks: videoReady, videoRewarded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/simulated_network.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/case_name.h"

using ads::AdFormat;
using ads::AdScreen;
using ads::SimulatedNetwork;
using cookery::testing::AdsTest;

namespace {

// Plays the video on top to its end (or closes it early) and closes it.
void finish_video(cookery::testing::Harness& h, bool watch) {
    // A failed ASSERT leaves this helper only, not the test that called it, so the caller runs on
    // and may report further failures.
    ASSERT_TRUE(AdScreen::top());
    if (watch) AdScreen::watch_to_end();
    ASSERT_TRUE(AdScreen::close());
    // A reward takes one frame to reach the main thread and a second to be paid, so three frames
    // leave one to spare before the caller counts payments.
    h.step(3);
}

// One row drives three requests in a row. The two loaded flags say which kinds are kept available
// before each request.
struct KindCase {
    std::string what;
    bool rewarded_loaded, inst_loaded;
    int a;
    // A request that shows nothing adds no entry, so an empty list means that all three came to
    // nothing.
    std::vector<AdFormat> shown;  // by three requests in a row, reloading nothing
    int a_after_first;
};

class KindTest : public AdsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, RequestsAlternateBetweenTheKindsThatCanShow) {
    const auto& c = GetParam();
    load();
    service().a = c.a;
    std::vector<AdFormat> shown;
    for (int i = 0; i < 3; ++i) {
        // Refills the kind only when no showable ad is left. The handle is tested first because it
        // is empty until a first load has succeeded.
        if (c.rewarded_loaded && !(service().rewardAdObj && service().rewardAdObj->can_show_ad()))
            load_ready(AdFormat::Rewarded);
        if (c.inst_loaded && !(service().rewardInstAdObj && service().rewardInstAdObj->can_show_ad()))
            load_ready(AdFormat::RewardedInterstitial);
        service().ShowRewardedAD([] {});
        if (i == 0) {
            EXPECT_EQ(service().a, c.a_after_first);
        }
        // Read before the video is closed, since closing takes it off the top of the screen.
        if (auto top = AdScreen::top()) shown.push_back(top->format);
        if (AdScreen::showing()) finish_video(h, false);
        // Whatever reloads after the close is left unanswered.
        while (SimulatedNetwork::settle_load(AdFormat::Rewarded, false) ||
               SimulatedNetwork::settle_load(AdFormat::RewardedInterstitial, false)) {
        }
        // Lets the handlers of the failed loads run before the next request looks at what is
        // available.
        h.step();
    }
    EXPECT_EQ(shown, c.shown);
}

// With both loaded, the first request shows the rewarded ad, the second the rewarded interstitial
// and the third the rewarded ad again. With one kind loaded, each request falls back to that kind
// instead of showing nothing every other time.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Values(
        KindCase{"both loaded", true, true, 0,
                 {AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::Rewarded}, 1},
        KindCase{"only the rewarded interstitial from 0", false, true, 0,
                 {AdFormat::RewardedInterstitial, AdFormat::RewardedInterstitial, AdFormat::RewardedInterstitial}, 0},
        KindCase{"only the rewarded ad from 1", true, false, 1,
                 {AdFormat::Rewarded, AdFormat::Rewarded, AdFormat::Rewarded}, 1},
        KindCase{"nothing loaded", false, false, 0, {}, 0}),
    cookery::testing::CaseName());

TEST_F(AdsTest, AWatchedVideoPaysItsRequestOnceInTheFrameAfter) {
    load();
    load_ready(AdFormat::Rewarded);
    int paid = 0;
    // The callback holds a reference to the local counter, so a payment has to arrive before the
    // test ends.
    service().ShowRewardedAD([&paid] { ++paid; });
    EXPECT_FALSE(service().canshowAppOpenAd);
    AdScreen::watch_to_end();
    h.step();  // the reward reaches the main thread
    EXPECT_EQ(paid, 0);
    h.step();  // and is paid in the update after
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(AdScreen::close());
    // Three seconds cover the 2 s after which app-open ads are allowed again, and give a wrong
    // second payment time to show itself.
    h.run_seconds(3);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(service().OnAdCompleted.empty());
    EXPECT_TRUE(service().canshowAppOpenAd) << "2 s after the close";
}

TEST_F(AdsTest, AVideoClosedEarlyPaysNothingThenOrAtTheNextReward) {
    load();
    load_ready(AdFormat::Rewarded);
    load_ready(AdFormat::RewardedInterstitial);
    // Names instead of a count show whose callback paid. If the closed video's callback stayed
    // behind, the later reward would leave "first" in this list too.
    std::vector<std::string> paid;
    service().ShowRewardedAD([&paid] { paid.push_back("first"); });
    finish_video(h, false);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(service().OnAdCompleted.empty()) << "nothing waits for the closed video";

    service().ShowRewardedAD([&paid] { paid.push_back("second"); });
    finish_video(h, true);
    EXPECT_EQ(paid, std::vector<std::string>{"second"});
}

TEST_F(AdsTest, ARequestMadeJustAfterARewardIsPaidForItsOwnVideo) {
    load();
    load_ready(AdFormat::Rewarded);
    load_ready(AdFormat::RewardedInterstitial);
    int first = 0, second = 0;
    service().ShowRewardedAD([&first] { ++first; });
    finish_video(h, true);
    h.run_seconds(0.3f);  // well within a second of the reward
    service().ShowRewardedAD([&second] { ++second; });
    // Carries the clock past one second after the first reward while the second video is still up.
    // Anything the first reward had put off by a second would run now, before the second video
    // pays, and must not cost it its payment.
    h.run_seconds(1);
    finish_video(h, true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, ARequestWithNothingToShowKeepsNoCallback) {
    load();
    int paid = 0;
    service().ShowRewardedAD([&paid] { ++paid; });
    EXPECT_TRUE(service().OnAdCompleted.empty());
    load_ready(AdFormat::Rewarded);
    // The new callback is empty, so `paid` could rise only if the earlier, unanswered request had
    // been kept.
    service().ShowRewardedAD([] {});
    finish_video(h, true);
    EXPECT_EQ(paid, 0);
}

// ------------------------------------------------------------------- adapter

TEST_F(AdsTest, TheAdapterFiresItsEventOncePerWatchedVideoAndAsksAgainASecondLater) {
    load();
    h.step();  // the adapter's first frame makes the event
    ASSERT_TRUE(AdsManager1::videoRewarded);
    EXPECT_EQ(h.find("AdsManager1"), AdsManager1::Instance()->object()) << "named at creation";
    EXPECT_FALSE(AdsManager1::videoReady);

    load_ready(AdFormat::Rewarded);
    int grants = 0;
    // Leaves the test's listener as the only one, added after the adapter's first frame because
    // that frame creates the event.
    AdsManager1::videoRewarded->remove_all_listeners();
    AdsManager1::videoRewarded->add_listener([&grants] { ++grants; });
    AdsManager1::Instance()->ShowVideoReward();
    ASSERT_TRUE(AdScreen::showing());
    EXPECT_FALSE(AdsManager1::videoReady) << "a video was there";
    finish_video(h, true);
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(AdsManager1::rewardPlayer);
    // One second of delay after the reward, with a tenth to spare.
    h.run_seconds(1.1f);
    EXPECT_TRUE(AdsManager1::videoReady) << "IsVideoRewardAvailable a second after the reward";
    EXPECT_EQ(grants, 1);
}

TEST_F(AdsTest, AskingWithNoVideoShowsNothingAndMakesTheAdapterReady) {
    load();
    h.step();
    int grants = 0;
    AdsManager1::videoRewarded->add_listener([&grants] { ++grants; });
    AdsManager1::Instance()->ShowVideoReward();
    EXPECT_FALSE(AdScreen::showing());
    // True goes with finding no video to show; the request that did find one, in the test above,
    // left the flag false.
    EXPECT_TRUE(AdsManager1::videoReady);
    h.run_seconds(2);
    EXPECT_EQ(grants, 0);
}

TEST_F(AdsTest, ASecondAdapterStartingDropsTheListenersAddedBefore) {
    load();
    h.step();
    int grants = 0;
    AdsManager1::videoRewarded->add_listener([&grants] { ++grants; });
    // The event is shared by all adapters through a static member, and an adapter's first frame
    // replaces it. The listener added above goes with the old event, so a listener must be added
    // after the last adapter has started.
    h.world().create_object("Another")->add_component<AdsManager1>();
    h.step();  // its first frame: a new, empty event
    load_ready(AdFormat::Rewarded);
    AdsManager1::Instance()->ShowVideoReward();
    finish_video(h, true);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(AdsManager1::videoRewarded->count(), 0u);
}

TEST_F(AdsTest, WithoutAnAdsServiceTheAdapterAnswersNo) {
    load(R"("withoutAds": true)");
    h.step();
    // There is no service to ask, so the adapter logs that and sets the same flag as when no video
    // is loaded.
    AdsManager1::Instance()->IsVideoRewardAvailable();
    EXPECT_TRUE(AdsManager1::videoReady);
    EXPECT_TRUE(engine::Log::contains("not available"));
    AdsManager1::Instance()->ShowVideoReward();
    EXPECT_FALSE(AdScreen::showing());
}

}  // namespace
