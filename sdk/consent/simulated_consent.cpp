/*
 * Plays the consent service in memory: requests wait in two lists until advance() has run their
 * delay down or a settle call takes the oldest, and finish_update() or finish_form() then works
 * out the outcome. A successful update picks the region, stores the status in Prefs and decides
 * whether a form exists, so a form load that settles before one gets an error. Outcomes reach the
 * caller through the main-thread queue. The shared state has no lock, so calls belong on one
 * thread.
 */
#include "sdk/consent/simulated_consent.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/store/prefs.h"
#include "sdk/common/main_thread.h"

namespace consent {
namespace {

// Kept on the device, like the answers of a real consent service.
constexpr const char* kStatusKey = "sdk.consent.status";
constexpr const char* kChoiceKey = "sdk.consent.choice";

struct PendingUpdate {
    RequestParameters parameters;
    float seconds_left = 0;
    std::function<void(std::optional<FormError>)> done;
};

struct PendingForm {
    float seconds_left = 0;
    std::function<void(std::optional<FormError>)> done;
};

struct ConsentState {
    SimulatedConsent::Settings settings;
    std::vector<PendingUpdate> updates;
    std::vector<PendingForm> forms;
    // Held in memory only: after a restart it is false until an update succeeds, even though the
    // status and choice are still in the store.
    bool form_available = false;
    bool on_screen = false;
    std::function<void(std::optional<FormError>)> dismissed;
    // The stored answers as last read, and the store's version then: the
    // game asks for them every frame while it waits, and they change only
    // through the store.
    std::uint64_t status_read = 0, choice_read = 0;
    ConsentStatus status = ConsentStatus::Unknown;
    Choice choice = Choice::None;
};

ConsentState& state() {
    static ConsentState s;
    return s;
}

// Posts the callback instead of calling it, so the caller's code does not run in the middle of a
// settle or answer that is still changing the state. An empty callback posts nothing.
void reply(std::function<void(std::optional<FormError>)> done, std::optional<FormError> error) {
    if (done) sdk::post_to_main_thread([done = std::move(done), error] { done(error); });
}

ConsentStatus stored_status() {
    auto& s = state();
    const std::uint64_t version = engine::Prefs::store().version();
    if (s.status_read != version) {
        int v = engine::Prefs::get_int(kStatusKey, 0);
        // The number comes from storage and may be outside the enum: 2 reads as Required, while 7
        // or -1 reads as Unknown.
        s.status = v >= 0 && v <= 3 ? static_cast<ConsentStatus>(v) : ConsentStatus::Unknown;
        s.status_read = version;
    }
    return s.status;
}

// Settles the update at index, which must exist. The request is moved out before the erase,
// because the erase destroys that slot while its parameters and callback are still needed.
void finish_update(std::size_t index, bool succeed) {
    auto& s = state();
    PendingUpdate p = std::move(s.updates[index]);
    s.updates.erase(s.updates.begin() + static_cast<std::ptrdiff_t>(index));
    // A failed update leaves the stored status and form_available as they were, so an answer from
    // an earlier run still counts.
    if (!succeed || !engine::Application::internet_reachable()) {
        reply(std::move(p.done), FormError{error_code::kNetwork, "The consent information could not be updated"});
        return;
    }
    const auto& debug = p.parameters.debug_settings;
    const auto& ids = debug.test_device_hashed_ids;
    const bool listed = std::find(ids.begin(), ids.end(), s.settings.device_hashed_id) != ids.end();
    DebugGeography region = s.settings.region;
    // The debug geography needs both a listed id and a value other than Disabled. With region
    // NotEEA and geography EEA, a listed device is treated as EEA and gets a form; an unlisted one
    // stays NotEEA and ends as NotRequired.
    if (listed && debug.geography != DebugGeography::Disabled) region = debug.geography;
    if (!listed)
        engine::Log::info(fmt::format("consent: this device's hashed id is {}; list it among the test devices "
                                      "of the debug settings to try a debug geography here",
                                      s.settings.device_hashed_id));
    ConsentStatus status = ConsentStatus::NotRequired;
    // An answer already stored gives Obtained rather than Required, so a later update does not
    // undo what the player chose.
    if (region == DebugGeography::EEA)
        status = SimulatedConsent::stored_choice() != Choice::None ? ConsentStatus::Obtained : ConsentStatus::Required;
    s.form_available = region == DebugGeography::EEA;
    engine::Prefs::set_int(kStatusKey, static_cast<int>(status));
    reply(std::move(p.done), std::nullopt);
}

void finish_form(std::size_t index, bool succeed) {
    auto& s = state();
    PendingForm p = std::move(s.forms[index]);
    s.forms.erase(s.forms.begin() + static_cast<std::ptrdiff_t>(index));
    // The connection is checked before availability, so an offline load reports kNetwork even
    // where no form exists.
    if (!succeed || !engine::Application::internet_reachable())
        reply(std::move(p.done), FormError{error_code::kNetwork, "The consent form could not be loaded"});
    else if (!s.form_available)
        reply(std::move(p.done), FormError{error_code::kNoForm, "No consent form is available here"});
    else
        reply(std::move(p.done), std::nullopt);
}

}  // namespace

COOKERY_PROCESS_STATE(SimulatedConsent::reset);

SimulatedConsent::Settings& SimulatedConsent::settings() { return state().settings; }
int SimulatedConsent::pending_updates() { return static_cast<int>(state().updates.size()); }
int SimulatedConsent::pending_form_loads() { return static_cast<int>(state().forms.size()); }

bool SimulatedConsent::settle_update(bool succeed) {
    if (state().updates.empty()) return false;
    finish_update(0, succeed);
    return true;
}

bool SimulatedConsent::settle_form_load(bool succeed) {
    if (state().forms.empty()) return false;
    finish_form(0, succeed);
    return true;
}

bool SimulatedConsent::form_on_screen() { return state().on_screen; }

bool SimulatedConsent::answer(Choice choice) {
    auto& s = state();
    // None is refused because storing it would mean Obtained with no answer behind it.
    if (!s.on_screen || choice == Choice::None) return false;
    s.on_screen = false;
    engine::Prefs::set_int(kChoiceKey, static_cast<int>(choice));
    // Both keys are needed: with the status alone, the next update in the EEA would find no choice
    // and go back to Required.
    engine::Prefs::set_int(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
    // The exchange leaves dismissed empty, so each shown form is answered for once.
    reply(std::exchange(s.dismissed, {}), std::nullopt);
    return true;
}

const char* SimulatedConsent::title() { return "Your privacy"; }
const char* SimulatedConsent::message() {
    return "Cookery would like to use your data to show ads that suit you and to count how the game is played. "
           "You can play either way.";
}
const char* SimulatedConsent::agree_label() { return "Consent"; }
const char* SimulatedConsent::decline_label() { return "Do not consent"; }

void SimulatedConsent::forget_stored_consent() {
    engine::Prefs::delete_key(kStatusKey);
    engine::Prefs::delete_key(kChoiceKey);
}

// Counts both lists down before settling anything. Updates settle ahead of forms, so a form load
// due in the same frame already sees the form_available that the update has just set.
void SimulatedConsent::advance(float seconds) {
    auto& s = state();
    if (!s.settings.auto_settle) return;
    for (auto& p : s.updates) p.seconds_left -= seconds;
    for (auto& p : s.forms) p.seconds_left -= seconds;
    for (std::size_t i = 0; i < s.updates.size();) {
        // Finishing erases entry i and the next one slides into its place, so i moves on only when
        // nothing was erased.
        if (s.updates[i].seconds_left <= 0) finish_update(i, true);
        else ++i;
    }
    for (std::size_t i = 0; i < s.forms.size();) {
        if (s.forms[i].seconds_left <= 0) finish_form(i, true);
        else ++i;
    }
}

void SimulatedConsent::request_update(RequestParameters parameters, std::function<void(std::optional<FormError>)> done) {
    auto& s = state();
    // The delay is copied at request time; changing the settings later does not affect requests
    // already waiting.
    s.updates.push_back({std::move(parameters), s.settings.update_seconds, std::move(done)});
}

void SimulatedConsent::request_form(std::function<void(std::optional<FormError>)> done) {
    auto& s = state();
    s.forms.push_back({s.settings.form_load_seconds, std::move(done)});
}

bool SimulatedConsent::put_form_on_screen(std::function<void(std::optional<FormError>)> dismissed) {
    auto& s = state();
    // The refusal goes to the new caller only; the form already showing keeps its own dismissed
    // callback.
    if (s.on_screen) {
        reply(std::move(dismissed), FormError{error_code::kAlreadyShowing, "A consent form is on the screen already"});
        return false;
    }
    s.on_screen = true;
    s.dismissed = std::move(dismissed);
    return true;
}

ConsentStatus SimulatedConsent::status() { return stored_status(); }

Choice SimulatedConsent::stored_choice() {
    auto& s = state();
    const std::uint64_t version = engine::Prefs::store().version();
    // The choice has its own version mark, since sharing the status's mark would let a status read
    // make an old choice look current.
    if (s.choice_read != version) {
        int v = engine::Prefs::get_int(kChoiceKey, 0);
        s.choice = v == 1 ? Choice::Agreed : v == 2 ? Choice::Declined : Choice::None;
        s.choice_read = version;
    }
    return s.choice;
}

bool SimulatedConsent::form_available() { return state().form_available; }

// Waiting requests and an open form are discarded without a reply, and the settings return to
// their defaults. The answers in Prefs stay.
void SimulatedConsent::reset() { state() = ConsentState{}; }

const char* status_name(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "not required";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    return "?";
}

}  // namespace consent
