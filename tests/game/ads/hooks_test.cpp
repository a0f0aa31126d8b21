// The scenes' ad hooks: what each asks of the ads service when its scene
// starts or its button is pressed, and nothing without a service.
#include <gtest/gtest.h>

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/simulated_network.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/player.h"

using ads::AdFormat;
using ads::AdScreen;
using ads::SimulatedNetwork;
using cookery::testing::AdsTest;

namespace {

TEST_F(AdsTest, AnInterstitialHookShowsTheAppOpenAdAndAsksForTheInterstitialInOneFrame) {
    load();
    load_ready(AdFormat::AppOpen);
    load_ready(AdFormat::Interstitial);
    h.load_text(R"({"objects": [{"name": "Hook", "components": [{"type": "Ads", "is_Interstitial": true}]}]})", "Next");
    h.step();
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::AppOpen);
    EXPECT_TRUE(h.find_any("AdsManager/AdsCanvas/Cover")->active_self()) << "the interstitial's cover is up";
    h.run_seconds(2.1f);
    EXPECT_EQ(AdScreen::top()->format, AdFormat::Interstitial) << "over the app-open ad";
}

TEST_F(AdsTest, TheBannerFlagsShowOrHideEachBanner) {
    load();
    // Every banner view exists and has loaded.
    service().LoadBannerBottom();
    service().LoadBannerTop();
    service().LoadRectBanner();
    settle_all();
    h.load_text(R"({"objects": [{"name": "Hook", "components": [{"type": "Ads", "is_Top_Left_Banner": true,
                                                                  "is_Rect_Banner": true}]}]})",
                "Menu");
    h.step();
    settle_all();  // the rectangle is loaded anew where the hook asks
    auto shown = AdScreen::banners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].position, ads::AdPosition::TopLeft);
    EXPECT_EQ(shown[1].position, ads::AdPosition::BottomLeft);
    EXPECT_EQ(shown[1].size, ads::AdSize::medium_rectangle());

    h.load_text(R"({"objects": [{"name": "Hook", "components": [{"type": "Ads"}]}]})", "Step");
    h.step();
    EXPECT_TRUE(AdScreen::banners().empty()) << "a hook with no flags hides them all";
}

TEST_F(AdsTest, AButtonHookAsksForAnInterstitial) {
    load();
    load_ready(AdFormat::Interstitial);
    h.load_text(R"({"objects": [
        {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
          {"name": "Next", "rect": {"size": [200, 80]},
           "components": [{"type": "Image"}, {"type": "Show_Interstitial"},
                          {"type": "Button", "onClick": [{"target": "Canvas/Next", "method": "Show_Inter_Ad"}]}]}]}]})",
                "Step");
    h.step();
    cookery::testing::Player(h).tap("Canvas/Next");
    h.run_seconds(2.1f);
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::Interstitial);
}

TEST_F(AdsTest, AnAppOpenHookShowsTheAppOpenAd) {
    load();
    load_ready(AdFormat::AppOpen);
    h.load_text(R"({"objects": [{"name": "Hook", "components": [{"type": "Just_App_Open"}, {"type": "ShowAdsss"}]}]})",
                "Title");
    h.step();
    ASSERT_TRUE(AdScreen::top());
    EXPECT_EQ(AdScreen::top()->format, AdFormat::AppOpen);
}

TEST_F(AdsTest, WithoutAServiceTheHooksDoNothing) {
    h.load_text(R"({"objects": [{"name": "Hook", "components": [{"type": "Ads", "is_Interstitial": true,
        "is_Top_Right_Banner": true}, {"type": "Just_App_Open"}]}]})");
    h.run_seconds(1);
    EXPECT_TRUE(SimulatedNetwork::requests().empty());
    EXPECT_FALSE(AdScreen::showing());
}

}  // namespace
