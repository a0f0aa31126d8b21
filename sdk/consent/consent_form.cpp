/*
 * Hands loading and showing on to SimulatedConsent, and turns its load reply into either a null
 * form with the error or a new ConsentForm with none.
 */
#include "sdk/consent/consent_form.h"

#include "sdk/consent/simulated_consent.h"

namespace consent {

void ConsentForm::load(LoadCallback done) {
    SimulatedConsent::request_form([done = std::move(done)](std::optional<FormError> error) {
        if (!done) return;
        if (error) done(nullptr, error);
        else done(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::show(std::function<void(std::optional<FormError>)> dismissed) {
    shown_ = true;
    SimulatedConsent::put_form_on_screen(std::move(dismissed));
}

}  // namespace consent
