// The consent API stand-in: where consent is required, what the test-device
// list does, the form and its answer, what a device keeps across runs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/process_state.h"
#include "engine/store/prefs.h"
#include "sdk/consent/consent_form.h"
#include "sdk/consent/consent_information.h"
#include "sdk/consent/simulated_consent.h"
#include "tests/support/case_name.h"
#include "tests/support/harness.h"

using consent::ConsentInformation;
using consent::ConsentStatus;
using consent::DebugGeography;
using consent::SimulatedConsent;

namespace {

// Base of the tests below: updates and form loads stay pending until a test settles them, and
// `update` does one whole request.
class ConsentSdkTest : public ::testing::Test {
protected:
    ConsentSdkTest() { SimulatedConsent::settings().auto_settle = false; }

    // Updates with these parameters and settles; the error, if any.
    std::optional<consent::FormError> update(const consent::RequestParameters& p) {
        std::optional<consent::FormError> got;
        bool done = false;
        // Writes to locals of this call, so it has to run before update returns; `done` checks
        // that it did, as an empty `got` alone would look like success.
        ConsentInformation::update(p, [&](std::optional<consent::FormError> e) {
            got = e;
            done = true;
        });
        EXPECT_TRUE(SimulatedConsent::settle_update());
        // One step of the harness after settling: by its end the callback must have run.
        h.step();
        EXPECT_TRUE(done);
        return got;
    }

    cookery::testing::Harness h;
};

// Lists one device id as a test device with the geography given. The geography then counts only if
// the id is the device's own.
consent::RequestParameters debug_for(const std::string& device, DebugGeography g) {
    consent::RequestParameters p;
    p.debug_settings.geography = g;
    p.debug_settings.test_device_hashed_ids = {device};
    return p;
}

// One row: where the device is, whether it is listed, and the status and form expected after one
// update.
struct RegionCase {
    std::string what;
    DebugGeography region;   // where the device is
    bool listed;             // this device among the test devices (debug geography EEA)
    ConsentStatus status;
    bool form;
};

class RegionTest : public ConsentSdkTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, TheDebugGeographyAppliesOnlyToTheListedDevice) {
    const auto& c = GetParam();
    SimulatedConsent::settings().region = c.region;
    std::string device = c.listed ? SimulatedConsent::settings().device_hashed_id : "00000000000000000000000000000000";
    // The request names the EEA in every row, so what differs between the results comes from the
    // region and from the listing.
    EXPECT_FALSE(update(debug_for(device, DebugGeography::EEA)));
    EXPECT_EQ(ConsentInformation::consent_status(), c.status);
    EXPECT_EQ(ConsentInformation::is_consent_form_available(), c.form);
    // No form is answered here, so Obtained cannot come up and NotRequired is the one status that
    // allows ads.
    EXPECT_EQ(ConsentInformation::can_request_ads(), c.status == ConsentStatus::NotRequired);
    // The comparison goes both ways: the log must contain the id for an unlisted device and must
    // not for a listed one.
    EXPECT_EQ(engine::Log::contains(SimulatedConsent::settings().device_hashed_id), !c.listed)
        << "an unlisted device is told its id";
}

// The second row shows the override: the device is outside but listed, so EEA counts and consent
// is required. The first has the same region without the listing and needs none; the third
// requires consent by its region alone.
INSTANTIATE_TEST_SUITE_P(Regions, RegionTest,
                         ::testing::Values(RegionCase{"outside, unlisted", DebugGeography::NotEEA, false,
                                                      ConsentStatus::NotRequired, false},
                                           RegionCase{"outside, listed", DebugGeography::NotEEA, true,
                                                      ConsentStatus::Required, true},
                                           RegionCase{"inside, unlisted", DebugGeography::EEA, false,
                                                      ConsentStatus::Required, true}),
                         cookery::testing::CaseName());

TEST_F(ConsentSdkTest, BeforeAnyUpdateTheStatusIsUnknownAndAdsWait) {
    EXPECT_EQ(ConsentInformation::consent_status(), ConsentStatus::Unknown);
    // Unknown is not taken as leave to ask for ads: that needs a known NotRequired or Obtained.
    EXPECT_FALSE(ConsentInformation::can_request_ads());
}

TEST_F(ConsentSdkTest, TheAnswerIsKeptOnTheDeviceAndTheNextRunNeedsNoForm) {
    // The device's own region is the EEA here, so the plain update without debug settings comes to
    // need a form.
    SimulatedConsent::settings().region = DebugGeography::EEA;
    EXPECT_FALSE(update({}));
    std::shared_ptr<consent::ConsentForm> form;
    consent::ConsentForm::load([&form](auto f, auto e) {
        EXPECT_FALSE(e);
        // The form is kept past the callback, because it is shown only after the load is settled.
        form = f;
    });
    ASSERT_TRUE(SimulatedConsent::settle_form_load());
    h.step();
    ASSERT_TRUE(form);
    int dismissed = 0;
    form->show([&dismissed](auto e) {
        EXPECT_FALSE(e);
        ++dismissed;
    });
    EXPECT_TRUE(SimulatedConsent::form_on_screen());
    EXPECT_TRUE(SimulatedConsent::answer(consent::Choice::Declined));
    // A second answer is turned down and must not overwrite the first: the choice below is still
    // Declined.
    EXPECT_FALSE(SimulatedConsent::answer(consent::Choice::Agreed)) << "the form has gone";
    h.step();
    EXPECT_EQ(dismissed, 1);
    // Obtained means that an answer was given, not that it was a yes; choice() tells which.
    EXPECT_EQ(ConsentInformation::consent_status(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentInformation::choice(), consent::Choice::Declined);

    // A new run on the same store: known before its update, and still after it.
    SimulatedConsent::reset();
    // Set again so that the new run has the same conditions as the first, whatever the reset did
    // to the settings.
    SimulatedConsent::settings().auto_settle = false;
    SimulatedConsent::settings().region = DebugGeography::EEA;
    // True before an update of this run and after a refusal: ads may be requested once there is an
    // answer, even Declined.
    EXPECT_TRUE(ConsentInformation::can_request_ads());
    EXPECT_FALSE(update({}));
    EXPECT_EQ(ConsentInformation::consent_status(), ConsentStatus::Obtained);
}

TEST_F(ConsentSdkTest, OfflineOrWithoutAFormTheRequestsFailWithAnError) {
    engine::Application::set_internet_reachable(false);
    auto e = update({});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, consent::error_code::kNetwork);
    // A failed update leaves the status as it was.
    EXPECT_EQ(ConsentInformation::consent_status(), ConsentStatus::Unknown);

    engine::Application::set_internet_reachable(true);
    EXPECT_FALSE(update({}));  // outside the EEA: no form
    // Starts without a value, so the assertion below also fails if the callback does not come.
    std::optional<consent::FormError> load_error;
    consent::ConsentForm::load([&load_error](auto, auto err) { load_error = err; });
    SimulatedConsent::settle_form_load();
    h.step();
    ASSERT_TRUE(load_error);
    EXPECT_EQ(load_error->code, consent::error_code::kNoForm);
}

TEST_F(ConsentSdkTest, RequestsSettleByThemselvesInTheAutomaticMode) {
    // Turns the fixture's setting round: no settle call is made here, time alone must bring the
    // answer.
    SimulatedConsent::settings().auto_settle = true;
    bool done = false;
    ConsentInformation::update({}, [&done](auto) { done = true; });
    // With the game's time standing still the answer must still come, so the delay has to run on
    // unscaled time.
    h.world().set_time_scale(0);
    // 0.1 s more than the delay, so the end of the wait does not fall on the very edge of it.
    h.run_seconds(SimulatedConsent::settings().update_seconds + 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(SimulatedConsent::pending_updates(), 0);
}

// The stand-in keeps the stored answers it read while the store stays as it
// was: after every way they can change, it answers what the store holds.
TEST_F(ConsentSdkTest, TheKeptAnswersFollowEveryChangeOfTheStore) {
    // Reads the store directly, past the answers kept, to say what the status should be. A number
    // outside 0 to 3 counts as Unknown, so the damaged 9 below gives Unknown.
    auto fresh_status = [] {
        int v = engine::Prefs::get_int("sdk.consent.status", 0);
        return v >= 0 && v <= 3 ? static_cast<ConsentStatus>(v) : ConsentStatus::Unknown;
    };
    // 1 is Agreed and 2 is Declined; any other number counts as None.
    auto fresh_choice = [] {
        int v = engine::Prefs::get_int("sdk.consent.choice", 0);
        return v == 1 ? consent::Choice::Agreed : v == 2 ? consent::Choice::Declined : consent::Choice::None;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"an update outside the EEA", [this] { EXPECT_FALSE(update({})); }},
        {"an update in the EEA",
         [this] {
             SimulatedConsent::settings().region = DebugGeography::EEA;
             EXPECT_FALSE(update({}));
         }},
        {"an answer on the form",
         [this] {
             SimulatedConsent::settings().region = DebugGeography::EEA;
             EXPECT_FALSE(update({}));
             // Puts the form up without the load step, as only the answer's effect matters here.
             EXPECT_TRUE(SimulatedConsent::put_form_on_screen([](auto) {}));
             EXPECT_TRUE(SimulatedConsent::answer(consent::Choice::Agreed));
         }},
        {"the keys set from outside",
         [] {
             // Goes past the consent code, so the kept answers must notice a change they did not
             // make.
             engine::Prefs::set_int("sdk.consent.status", 1);
             engine::Prefs::set_int("sdk.consent.choice", 2);
         }},
        {"a damaged status", [] { engine::Prefs::set_int("sdk.consent.status", 9); }},
        {"the status stored as another kind", [] { engine::Prefs::set_string("sdk.consent.status", "3"); }},
        {"the stored consent forgotten", [] { SimulatedConsent::forget_stored_consent(); }},
        {"one key deleted", [] { engine::Prefs::delete_key("sdk.consent.choice"); }},
        {"every key deleted", [] { engine::Prefs::delete_all(); }},
        {"another store opened",
         [this] {
             // Away to a second store, a write there, and back: the answers must be those of
             // settings.db, opened last, and not the 3 written to the other.
             engine::Prefs::open(h.temp_dir() + "/other.db");
             engine::Prefs::set_int("sdk.consent.status", 3);
             engine::Prefs::open(h.temp_dir() + "/settings.db");
         }},
        {"a store in memory", [] { engine::Prefs::open_in_memory(); }},
        {"a new run", [] { engine::reset_process_state(); }},
    };
    // Each change after answers were read (and kept) from a store that holds
    // an answer already.
    for (const Change& c : changes) {
        // Each round starts from status 2 and choice 1, so a change that leaves the store empty
        // differs from the answers kept. The writes go to whichever store the round before left
        // open.
        engine::Prefs::set_int("sdk.consent.status", 2);
        engine::Prefs::set_int("sdk.consent.choice", 1);
        ASSERT_EQ(ConsentInformation::consent_status(), ConsentStatus::Required);
        ASSERT_EQ(ConsentInformation::choice(), consent::Choice::Agreed);
        c.make();
        EXPECT_EQ(ConsentInformation::consent_status(), fresh_status()) << c.what;
        EXPECT_EQ(ConsentInformation::choice(), fresh_choice()) << c.what;
        // The rule for ads is worked out again from the stored status: only NotRequired and
        // Obtained allow them.
        EXPECT_EQ(ConsentInformation::can_request_ads(),
                  fresh_status() == ConsentStatus::NotRequired || fresh_status() == ConsentStatus::Obtained)
            << c.what;
        // Some changes set the region to the EEA, which must not reach the next round. The
        // assignment replaces the whole settings object, so auto_settle is turned off again.
        SimulatedConsent::settings() = {};
        SimulatedConsent::settings().auto_settle = false;
    }
}

}  // namespace
