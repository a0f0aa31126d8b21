// What the SDK stand-ins show over the game: which taps the overlays take
// and what they do, what reaches the game, and the parts play scripts name.
#include <gtest/gtest.h>

#include <memory>

#include "app/sdk_overlays.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/full_screen_ads.h"
#include "sdk/ads/simulated_network.h"
#include "sdk/consent/consent_form.h"
#include "sdk/consent/consent_information.h"
#include "sdk/consent/simulated_consent.h"
#include "tests/support/harness.h"

using app::SdkOverlays;
using engine::InputEvent;

namespace {

const engine::Vec2 kScreen{1280, 720};

class OverlaysTest : public ::testing::Test {
protected:
    // The members h and overlays are built before this body runs. With auto_settle off, a
    // requested ad load stays pending until the test calls settle_load, so each test picks the
    // moment and the outcome.
    OverlaysTest() { ads::SimulatedNetwork::settings().auto_settle = false; }

    // Press and release at p; true when the overlays took both.
    bool tap(engine::Vec2 p) {
        InputEvent down;
        down.type = InputEvent::Type::PointerDown;
        down.position = p;
        // The release copies the press, position included, so both halves of the tap land on the
        // same point.
        InputEvent up = down;
        up.type = InputEvent::Type::PointerUp;
        const bool a = overlays.take(down, kScreen);
        const bool b = overlays.take(up, kScreen);
        // An overlay that takes the press must take the release too, or the game would receive
        // half a tap. A mismatch fails the test here, whatever the caller expected.
        EXPECT_EQ(a, b);
        return a && b;
    }

    // Loads, settles and shows one interstitial. The load callback fills the local ad, so
    // settle_load has to come before the first use of the pointer. The listeners are added before
    // show() so that nothing raised afterwards is missed; callers keep the returned pointer for as
    // long as the ad is up.
    std::shared_ptr<ads::InterstitialAd> shown_interstitial() {
        std::shared_ptr<ads::InterstitialAd> ad;
        ads::InterstitialAd::load("unit", {}, [&ad](auto a, auto) { ad = a; });
        ads::SimulatedNetwork::settle_load(ads::AdFormat::Interstitial, true);
        ad->content_closed.add_listener([this] { ++closed; });
        ad->clicked.add_listener([this] { ++clicks; });
        ad->show();
        return ad;
    }

    cookery::testing::Harness h;
    SdkOverlays overlays;
    int closed = 0, clicks = 0;
};

TEST_F(OverlaysTest, WithNothingShownEveryTapReachesTheGame) {
    EXPECT_FALSE(overlays.visible());
    EXPECT_FALSE(tap({640, 360}));
    engine::DrawList list;
    overlays.append(list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(OverlaysTest, AnAdTakesEveryTapAndClosesOnlyByItsButtonOnceItShows) {
    auto ad = shown_interstitial();
    const auto close = SdkOverlays::ad_close(kScreen).centre();
    EXPECT_TRUE(overlays.covering());
    EXPECT_TRUE(tap({5, 5})) << "the game under the ad gets nothing";
    EXPECT_TRUE(tap(close));
    EXPECT_TRUE(ads::AdScreen::showing()) << "no close button during the countdown: that was the card";
    EXPECT_FALSE(overlays.has("@ad/close"));

    // The wait is read from the settings, so the test follows a changed delay; the extra 0.1 s
    // carries it clearly past the end of the countdown.
    h.run_seconds(ads::SimulatedNetwork::settings().close_after_seconds + 0.1f);
    EXPECT_TRUE(overlays.has("@ad/close"));
    EXPECT_TRUE(tap(SdkOverlays::ad_card(kScreen).min + engine::Vec2{20, 20}));
    EXPECT_TRUE(tap(close));
    h.step();
    // Four taps were made on the ad: the one at {5, 5} counts as nothing, the one on the close
    // spot during the countdown and the one near the card's corner count as clicks, and the last
    // closes it. Hence 2 clicks and 1 close.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlays.covering());
    EXPECT_FALSE(tap({5, 5}));
}

TEST_F(OverlaysTest, APressThatLeavesItsButtonDoesNothing) {
    auto ad = shown_interstitial();
    // The close button has to be up first; during the countdown the ad would stay open anyway and
    // the test would prove nothing.
    h.run_seconds(ads::SimulatedNetwork::settings().close_after_seconds + 0.1f);
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.position = SdkOverlays::ad_close(kScreen).centre();
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    up.position = {5, 5};
    // take() is called directly because tap() sends the press and the release to one point.
    overlays.take(down, kScreen);
    overlays.take(up, kScreen);
    EXPECT_TRUE(ads::AdScreen::showing());
}

TEST_F(OverlaysTest, TheConsentFormsButtonsAnswerIt) {
    consent::SimulatedConsent::settings().region = consent::DebugGeography::EEA;
    consent::SimulatedConsent::settings().auto_settle = false;
    consent::ConsentInformation::update({}, {});
    consent::SimulatedConsent::settle_update();
    consent::ConsentForm form;
    form.show({});
    EXPECT_EQ(overlays.covered_by(), "the consent form");
    // A tap beside the buttons is swallowed but is no answer, so the form stays up.
    EXPECT_TRUE(tap({5, 5}));
    EXPECT_TRUE(consent::SimulatedConsent::form_on_screen());
    EXPECT_TRUE(tap(SdkOverlays::decline_button(kScreen).centre()));
    EXPECT_FALSE(consent::SimulatedConsent::form_on_screen());
    EXPECT_EQ(consent::ConsentInformation::choice(), consent::Choice::Declined);
}

TEST_F(OverlaysTest, ABannerTakesTapsOnlyInsideItself) {
    ads::BannerView banner("unit", ads::AdSize::standard_banner(), ads::AdPosition::TopRight);
    banner.load({});
    ads::SimulatedNetwork::settle_load(ads::AdFormat::Banner, true);
    banner.show();
    EXPECT_TRUE(overlays.visible());
    EXPECT_FALSE(overlays.covering());
    // Ten units in from the right edge and from y = 720: the top-right banner sits at large y, so
    // y grows upwards here.
    EXPECT_TRUE(tap({1270, 710}));
    EXPECT_FALSE(tap({640, 360}));
    EXPECT_TRUE(overlays.has("@banner"));
    banner.destroy();
}

TEST_F(OverlaysTest, ScriptsPressThePartsByName) {
    auto ad = shown_interstitial();
    std::string error;
    // The two failures differ: "@ad/close" is a known part that is absent during the countdown,
    // while "@nothing" is no part at all.
    EXPECT_FALSE(overlays.press("@ad/close", &error));
    EXPECT_NE(error.find("not on the screen"), std::string::npos);
    EXPECT_FALSE(overlays.press("@nothing", &error));
    EXPECT_NE(error.find("no overlay part"), std::string::npos);
    EXPECT_TRUE(overlays.press("@ad/card", &error));
    h.run_seconds(ads::SimulatedNetwork::settings().close_after_seconds + 0.1f);
    EXPECT_TRUE(overlays.press("@ad/close", &error)) << error;
    EXPECT_FALSE(overlays.has("@ad"));
}

TEST_F(OverlaysTest, TheAdsCardIsDrawnWithItsPictureHeadlineAndCountdown) {
    auto ad = shown_interstitial();
    engine::DrawList list;
    overlays.append(list);
    bool picture = false, headline = false, countdown = false;
    for (auto& c : list.commands) {
        picture = picture || c.sprite == "test_ad_interstitial";
        headline = headline || c.text == "Test ad";
        // rfind with position 0 tests for a prefix, which leaves the changing number after it
        // free.
        countdown = countdown || c.text.str().rfind("Close in ", 0) == 0;
    }
    EXPECT_TRUE(picture);
    EXPECT_TRUE(headline);
    EXPECT_TRUE(countdown);
}

}  // namespace
