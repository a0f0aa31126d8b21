/*
 * Builds a small JSON scene around the ads service and drives it one request at a time. The
 * constructor puts the simulated ads, consent and analytics SDKs in by-hand mode, so a result
 * arrives only once a helper settles it. A test then loads the scene, initialises, and requests
 * and settles ads. Helpers that settle ads also step the harness, because the game sees an answer
 * in a later frame.
 */
#include "tests/game/ads/ads_fixture.h"

#include "sdk/ads/simulated_network.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/consent_information.h"
#include "sdk/consent/simulated_consent.h"

namespace cookery::testing {

AdsTest::AdsTest() {
    // These settings are static, not part of the fixture, so they are set again for each test.
    // They must precede the consent call below, which settles its own update by hand.
    ads::SimulatedNetwork::settings().auto_settle = false;
    consent::SimulatedConsent::settings().auto_settle = false;
    analytics::SimulatedAnalytics::settings().auto_settle = false;
    consent_not_required();
}

void AdsTest::consent_not_required() {
    consent::ConsentInformation::update({}, {});
    consent::SimulatedConsent::settle_update();
}

std::string AdsTest::scene(const std::string& fields, const std::string& more) {
    // The comma is added here, so callers pass bare members: "a": 1 becomes , "a": 1 after the
    // last built-in field, and empty input adds nothing.
    std::string extra = fields.empty() ? "" : ", " + fields;
    return R"({"objects": [
      {"name": "AdsManager",
       "components": [{"type": "AdsManager", "enableLogs": true, "UseAppOpenAd": true,
                       "adloadingImage": "AdsManager/AdsCanvas/Cover",
                       "InterIsNotAvailImg": "AdsManager/AdsCanvas/Offline")" +
           extra + R"(}],
       "children": [
         {"name": "AdsCanvas", "rect": {"size": [1280, 720]},
          "components": [{"type": "Canvas", "override_sorting": true, "sort_order": 100}],
          "children": [
            {"name": "Cover", "active": false, "rect": {"size": [1280, 720]}, "components": [{"type": "Image"}]},
            {"name": "Offline", "active": false, "rect": {"size": [1280, 720]}, "components": [{"type": "Image"}],
             "children": [
               {"name": "Retry", "rect": {"pos": [0, -100], "size": [240, 90]},
                "components": [{"type": "Image"},
                               {"type": "Button", "onClick": [{"target": "AdsManager", "method": "InterntIsNotAvailable"}]}]}
             ]}
          ]}
       ]},
      {"name": "Adapter", "components": [{"type": "AdsManager1", "privacyPolicyLink": "https://example.com/privacy"}]})" +
           (more.empty() ? "" : ", " + more) + "]}";
}

void AdsTest::load(const std::string& fields, const std::string& more) { h.load_text(scene(fields, more)); }

AdsManager& AdsTest::service() {
    AdsManager* s = AdsManager::instance.get();
    EXPECT_TRUE(s) << "no ads service";
    return *s;
}

void AdsTest::initialise(bool succeed) {
    h.step();  // the service's first frame asks the SDK
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(ads::SimulatedNetwork::settle_initialization(succeed));
    h.step();  // the answer arrives
    h.step();  // the schedule is made in the update after
}

void AdsTest::settle(ads::AdFormat format, bool fill) {
    ASSERT_TRUE(ads::SimulatedNetwork::settle_load(format, fill)) << "no " << ads::format_name(format) << " load";
    h.step();
}

void AdsTest::settle_all() {
    // Unlike settle, this does not fail when nothing is pending.
    ads::SimulatedNetwork::settle_all();
    h.step();
}

void AdsTest::load_ready(ads::AdFormat format) {
    switch (format) {
        case ads::AdFormat::AppOpen: service().LoadAppOpenAd(); break;
        case ads::AdFormat::Interstitial: service().LoadZentaInterstitial_1(); break;
        case ads::AdFormat::Rewarded: service().LoadZentaRewardedVideo(); break;
        case ads::AdFormat::RewardedInterstitial: service().LoadRewardedInterstitial(); break;
        case ads::AdFormat::Banner: FAIL() << "banners load through their views"; return;
    }
    // The oldest load of the format is settled, so one already pending would be answered before
    // the one just requested.
    settle(format);
}

}  // namespace cookery::testing
