/*
 * Answers from SimulatedConsent's state and stored values. can_request_ads() looks at the status
 * alone, and Obtained covers a player who declined as well as one who agreed, so choice() is what
 * tells them apart.
 */
#include "sdk/consent/consent_information.h"

#include "sdk/consent/simulated_consent.h"

namespace consent {

void ConsentInformation::update(const RequestParameters& parameters, std::function<void(std::optional<FormError>)> done) {
    SimulatedConsent::request_update(parameters, std::move(done));
}

bool ConsentInformation::is_consent_form_available() { return SimulatedConsent::form_available(); }
ConsentStatus ConsentInformation::consent_status() { return SimulatedConsent::status(); }

bool ConsentInformation::can_request_ads() {
    auto s = consent_status();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

Choice ConsentInformation::choice() { return SimulatedConsent::stored_choice(); }

}  // namespace consent
