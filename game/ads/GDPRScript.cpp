#include "game/ads/GDPRScript.h"

#include "sdk/consent/consent_information.h"

COOKERY_COMPONENT(GDPRScript);

void GDPRScript::reflect(engine::Reflect<GDPRScript>& r) {
    r.field("testDeviceHashedId", &GDPRScript::testDeviceHashedId);
}

void GDPRScript::start() { RequestConsentInfo(); }

void GDPRScript::RequestConsentInfo() {
    consent::DebugSettings debug;
    debug.geography = consent::DebugGeography::EEA;
    if (!testDeviceHashedId.empty()) debug.test_device_hashed_ids.push_back(testDeviceHashedId);
    consent::RequestParameters request;
    request.tag_for_under_age_of_consent = false;
    request.debug_settings = debug;
    consent::ConsentInformation::update(request, [self = engine::Ref<GDPRScript>(this)](auto error) {
        if (auto* s = self.get()) s->OnConsentInfoUpdated(error);
    });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<consent::FormError>& error) {
    if (error) {
        // Offline: nothing is wrong, and the game goes on as it would; ask
        // again once the internet is back, so that this run still gets its
        // form (and, after it, its ads and analytics). Online it is a fault.
        if (!engine::Application::internet_reachable()) {
            engine::Log::warning("Consent information could not be updated while offline (" + error->message +
                                 "); asking again once the internet is back.");
            start_routine(retry_when_online());
        } else {
            engine::Log::error("Consent information could not be updated: " + error->message);
        }
        return;
    }
    if (consent::ConsentInformation::is_consent_form_available()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    consent::ConsentForm::load([self = engine::Ref<GDPRScript>(this)](auto form, auto error) {
        GDPRScript* s = self.get();
        if (!s) return;
        if (error) {
            engine::Log::error("Consent form could not be loaded: " + error->message);
            return;
        }
        s->_consentForm = form;
        if (consent::ConsentInformation::consent_status() != consent::ConsentStatus::Required) return;
        form->show([self](auto dismissed_error) {
            GDPRScript* g = self.get();
            if (dismissed_error) {
                engine::Log::error("Consent form: " + dismissed_error->message);
                return;
            }
            // A new form, shown only while consent is still required.
            if (g) g->LoadConsentForm();
        });
    });
}

engine::Routine GDPRScript::retry_when_online() {
    co_await engine::wait_until(&engine::Application::internet_reachable);
    engine::Log::info("The internet is back: asking for the consent information again.");
    RequestConsentInfo();
}
