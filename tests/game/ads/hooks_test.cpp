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

// A banner belongs to the scene that asked for it: each scene change hides
// what the new scene's hooks do not ask for.
TEST_F(AdsTest, BannersStayOnlyInTheScenesThatAskForThem) {
    const std::string rect_hook = R"({"name": "Hook", "components": [{"type": "Ads", "is_Rect_Banner": true}]})";
    const std::string left_hook = R"({"name": "Hook", "components": [{"type": "Ads", "is_Top_Left_Banner": true}]})";
    const std::string no_hook = R"({"name": "Dough"})";
    const std::string button_hook = R"({"name": "Hook", "components": [{"type": "Ads"}]})";
    const std::vector<std::pair<std::string, std::vector<ads::AdPosition>>> road = {
        {rect_hook, {ads::AdPosition::BottomLeft}},   // the loading screen
        {no_hook, {}},                                // a scene without hooks
        {left_hook, {ads::AdPosition::TopLeft}},      // the card table
        {no_hook, {}},
        {rect_hook, {ads::AdPosition::BottomLeft}},
        {rect_hook, {ads::AdPosition::BottomLeft}},   // asked again: it stays
        {left_hook, {ads::AdPosition::TopLeft}},      // the hook hides the rectangle itself
        {button_hook, {}},
    };
    load();
    service().LoadBannerBottom();
    service().LoadBannerTop();
    service().LoadRectBanner();
    settle_all();
    int n = 0;
    for (const auto& [objects, shown] : road) {
        SCOPED_TRACE("scene " + std::to_string(n) + ": " + objects);
        h.load_text(R"({"objects": [)" + objects + "]}", "Scene_" + std::to_string(n++));
        h.step();
        settle_all();
        h.step(2);
        std::vector<ads::AdPosition> on_screen;
        for (const auto& b : AdScreen::banners()) on_screen.push_back(b.position);
        EXPECT_EQ(on_screen, shown);
    }
    // Asked for by a button within a scene: it stays for that scene only.
    service().ShowRectBanner(ads::AdPosition::BottomLeft);
    settle_all();
    h.step();
    EXPECT_EQ(AdScreen::banners().size(), 1u);
    h.load_text(R"({"objects": [)" + no_hook + "]}", "After");
    h.step(2);
    EXPECT_TRUE(AdScreen::banners().empty());
}

// The loading screen's rectangle does not follow the player into the pastry
// line, whose scenes have no ad hooks.
TEST_F(AdsTest, TheLoadingScreensRectangleStaysOffThePastryScenes) {
    load();
    service().LoadRectBanner();
    settle_all();
    for (const char* pastry : {"Mode_7_0", "1shape_scene", "1decoration_scene_star", "1final_scene"}) {
        SCOPED_TRACE(pastry);
        h.load("Fake_Loading");
        h.step();
        settle_all();
        h.step();
        ASSERT_EQ(AdScreen::banners().size(), 1u) << "the loading screen shows it";
        h.load(pastry);
        h.step(3);
        EXPECT_TRUE(AdScreen::banners().empty());
    }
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
