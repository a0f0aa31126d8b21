// The consent flow and what waits for it: for each region, earlier answer,
// failure and answer on the form, whether the form shows, the status it
// leaves, and whether the ads SDK and the analytics start (and collect).
#include <gtest/gtest.h>

#include <string>

#include "sdk/ads/simulated_network.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/consent/consent_form.h"
#include "sdk/consent/consent_information.h"
#include "sdk/consent/simulated_consent.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/case_name.h"

using consent::Choice;
using consent::ConsentStatus;
using consent::SimulatedConsent;
using cookery::testing::AdsTest;

namespace {

// The fields down to `answer` set up one run, and those from `form_shown` on are what it must
// leave. The rows below fill the struct by position, so a new field has to go into each row at the
// same place; two neighbouring bools swapped would still compile.
struct ConsentCase {
    std::string what;
    bool listed;            // the scene names this device as its test device (debug geography EEA)
    Choice earlier;         // answered in an earlier run
    bool update_fails, form_fails;
    Choice answer;          // pressed on the form, if it shows
    bool form_shown;
    ConsentStatus status;
    // Stands for a count as well: true expects exactly one pending SDK initialisation and one
    // pending dependency check, false expects none of either.
    bool ads_start;
    // Compared only where a dependency check was pending, so it plays no part in the rows whose
    // ads_start is false.
    bool collects;
    // Left empty, the log is not looked at; it does not assert that no error was logged.
    std::string error;      // logged as an error
};

class ConsentTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, TheFlowAndWhatWaitsForIt) {
    const auto& c = GetParam();
    // The fixture starts with consent already stored, as the offline test without this call shows.
    // Without it the first-run rows would show no form.
    SimulatedConsent::forget_stored_consent();
    if (c.earlier != Choice::None) {
        // The earlier run's answer, as the service keeps it.
        SimulatedConsent::settings().region = consent::DebugGeography::EEA;
        // Plays the earlier run directly on the SDK, before the scene exists: update, form,
        // answer. The reset comes last and keeps the stored answer, which is why those rows expect
        // Obtained without a form.
        consent::ConsentInformation::update({}, {});
        SimulatedConsent::settle_update();
        consent::ConsentForm form;
        form.show({});
        SimulatedConsent::answer(c.earlier);
        SimulatedConsent::reset();
        // Set again after the reset, so that replies wait for the loop below, which decides
        // whether each one succeeds or fails.
        SimulatedConsent::settings().auto_settle = false;
    }
    // An id that differs from the simulated device's own leaves the debug geography out of play,
    // so that row ends as NotRequired.
    const std::string device = c.listed ? SimulatedConsent::settings().device_hashed_id : "0123456789ABCDEF0123456789ABCDEF";
    load("", R"({"name": "GDPR", "components": [{"type": "GDPRScript", "testDeviceHashedId": ")" + device + R"("}]})");

    bool shown = false;
    // Each stage can begin only after the reply to the one before: update, form load, form,
    // answer. The loop offers every reply in each of ten frames, and a settle call with nothing
    // pending changes nothing. In the failure rows a repeated request would fail again.
    for (int i = 0; i < 10; ++i) {
        h.step();
        SimulatedConsent::settle_update(!c.update_fails);
        SimulatedConsent::settle_form_load(!c.form_fails);
        if (SimulatedConsent::form_on_screen()) {
            shown = true;
            SimulatedConsent::answer(c.answer);
        }
    }
    EXPECT_EQ(shown, c.form_shown);
    EXPECT_FALSE(SimulatedConsent::form_on_screen()) << "a second form only while consent is still required";
    EXPECT_EQ(consent::ConsentInformation::consent_status(), c.status);
    // Nothing has settled the initialisation, so the pending count tells both whether it was asked
    // for and that it was not asked for twice.
    EXPECT_EQ(ads::SimulatedNetwork::pending_initializations(), c.ads_start ? 1 : 0);
    EXPECT_EQ(analytics::SimulatedAnalytics::pending_checks(), c.ads_start ? 1 : 0) << "the analytics wait likewise";
    if (!c.error.empty()) {
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, c.error));
    }

    // The continuation runs on a worker and posts its result to the main thread. Waiting for the
    // worker before the step makes sure the post is there for that frame to take; the other order
    // could read the state too early.
    if (analytics::SimulatedAnalytics::settle_check()) {
        analytics::SimulatedAnalytics::wait_for_workers();
        h.step();
        EXPECT_EQ(analytics::SimulatedAnalytics::collection_enabled(), c.collects);
        EXPECT_EQ(analytics::SimulatedAnalytics::events().size(), c.collects ? 1u : 0u) << "First_Open";
    }
}

// Obtained means that the player answered, not that the answer was yes. In the row that declines,
// the listed device gets the form, Declined leaves Obtained, and the ads start (ads_start true),
// but collection stays off and no event is sent (collects false).
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentTest,
    ::testing::Values(
        ConsentCase{"outside the EEA", false, Choice::None, false, false, Choice::None, false,
                    ConsentStatus::NotRequired, true, true, ""},
        ConsentCase{"debug EEA and the player consents", true, Choice::None, false, false, Choice::Agreed, true,
                    ConsentStatus::Obtained, true, true, ""},
        ConsentCase{"debug EEA and the player declines", true, Choice::None, false, false, Choice::Declined, true,
                    ConsentStatus::Obtained, true, false, ""},
        ConsentCase{"answered in an earlier run", true, Choice::Agreed, false, false, Choice::None, false,
                    ConsentStatus::Obtained, true, true, ""},
        ConsentCase{"declined in an earlier run", true, Choice::Declined, false, false, Choice::None, false,
                    ConsentStatus::Obtained, true, false, ""},
        ConsentCase{"the update fails", true, Choice::None, true, false, Choice::None, false, ConsentStatus::Unknown,
                    false, false, "Consent information could not be updated"},
        ConsentCase{"the form fails to load", true, Choice::None, false, true, Choice::None, false,
                    ConsentStatus::Required, false, false, "Consent form could not be loaded"}),
    cookery::testing::CaseName());

// A first run that starts offline: the consent update fails, and is asked
// again once the internet is back; the form, the answer, then the ads and
// the analytics start as on any first run, "First_Open" once.
TEST_F(AdsTest, AFirstRunThatStartsOfflineAsksForConsentOnceTheInternetIsBack) {
    SimulatedConsent::forget_stored_consent();
    // Has to precede the load, so that the service already finds itself offline in its first
    // frame.
    engine::Application::set_internet_reachable(false);
    const std::string device = SimulatedConsent::settings().device_hashed_id;
    load(R"("useInternetChecker": true)",
         R"({"name": "GDPR", "components": [{"type": "GDPRScript", "testDeviceHashedId": ")" + device + R"("}]})");
    h.step();
    // The default outcome is success, yet without internet the update still ends as failed, which
    // the warning below confirms.
    ASSERT_TRUE(SimulatedConsent::settle_update());
    h.run_seconds(5);  // the offline notice is up; the check polls
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Consent information could not be updated"));
    EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "Consent information could not be updated"))
        << "offline, a failed update is no fault";
    EXPECT_EQ(SimulatedConsent::pending_updates(), 0) << "no update while offline";
    EXPECT_EQ(ads::SimulatedNetwork::pending_initializations(), 0);
    EXPECT_EQ(analytics::SimulatedAnalytics::pending_checks(), 0);

    engine::Application::set_internet_reachable(true);
    // Allows up to one second for the polling check to notice the network; the update has to be
    // requested by the game itself, as the test does not ask for it.
    ASSERT_TRUE(h.run_until([] { return SimulatedConsent::pending_updates() == 1; }, 1)) << "asked again";
    SimulatedConsent::settle_update();
    h.step();
    ASSERT_TRUE(SimulatedConsent::settle_form_load());
    h.step();
    ASSERT_TRUE(SimulatedConsent::form_on_screen());
    EXPECT_EQ(ads::SimulatedNetwork::pending_initializations(), 0) << "the ads wait for the answer";
    SimulatedConsent::answer(Choice::Agreed);
    h.step(2);

    ASSERT_TRUE(ads::SimulatedNetwork::settle_initialization(true));
    ASSERT_TRUE(analytics::SimulatedAnalytics::settle_check());
    analytics::SimulatedAnalytics::wait_for_workers();
    ASSERT_TRUE(h.run_until([] { return !ads::SimulatedNetwork::requests().empty(); }, 8)) << "the schedule runs";
    // Counts by name instead of comparing the whole list, so other events sent by now would not
    // disturb the check.
    int first_opens = 0;
    for (const auto& e : analytics::SimulatedAnalytics::events()) first_opens += e.name == "First_Open";
    EXPECT_EQ(first_opens, 1);
    EXPECT_EQ(h.world().time_scale(), 1.0f) << "the notice is gone";
}

// With consent kept from an earlier run, an offline start gets its ads once
// the internet is back.
TEST_F(AdsTest, AStartOfflineWithConsentStoredGetsItsAdsOnceTheInternetIsBack) {
    // Consent is not forgotten here, so the stored answer lets the ads start without a form as
    // soon as the network returns.
    engine::Application::set_internet_reachable(false);
    load(R"("useInternetChecker": true)");
    h.run_seconds(5);
    EXPECT_EQ(ads::SimulatedNetwork::pending_initializations(), 0);
    engine::Application::set_internet_reachable(true);
    h.step();
    ASSERT_TRUE(ads::SimulatedNetwork::settle_initialization(true));
    ASSERT_TRUE(h.run_until([] { return !ads::SimulatedNetwork::requests().empty(); }, 8));
    // The first request is the app-open load, 0.5 s into the schedule. Another 4.5 s reaches 5.0
    // s, past the rewarded loads at 4.5 s.
    h.run_seconds(4.5f);  // the rewarded kinds come last on the schedule
    ads::SimulatedNetwork::settle_all();
    h.step(2);
    EXPECT_TRUE(service().isZentaRewardedVideoAvailable()) << "the rewarded kinds load too";
}

// About four seconds pass before the answer. A schedule counted from the scene's load would be
// long past its 0.5 s mark by then and would make its first request at once.
TEST_F(AdsTest, TheScheduleKeepsItsDelaysFromTheLateStart) {
    SimulatedConsent::forget_stored_consent();
    // The GDPR object names no test device here, so it is the region itself that makes the form
    // necessary.
    SimulatedConsent::settings().region = consent::DebugGeography::EEA;
    load("", R"({"name": "GDPR", "components": [{"type": "GDPRScript"}]})");
    h.run_seconds(1);
    SimulatedConsent::settle_update();
    h.step();
    SimulatedConsent::settle_form_load();
    h.run_seconds(3);  // the player reads the form
    ASSERT_TRUE(SimulatedConsent::form_on_screen());
    EXPECT_EQ(ads::SimulatedNetwork::pending_initializations(), 0);
    SimulatedConsent::answer(Choice::Agreed);
    h.step(2);
    ASSERT_TRUE(ads::SimulatedNetwork::settle_initialization(true));
    h.step(2);
    const float t0 = h.world().time();
    ASSERT_TRUE(h.run_until([] { return !ads::SimulatedNetwork::requests().empty(); }, 2));
    // The clock was read two frames after the SDK's answer, hence a tolerance of two frames: 2/60
    // is about 0.033 s, so 0.467 to 0.533 s passes.
    EXPECT_NEAR(h.world().time() - t0, 0.5f, 2.0f / 60) << "the app-open load, 0.5 s after the SDK answered";
}

}  // namespace
