#pragma once
// Asks for privacy consent on its first frame: updates the consent
// information (with a debug geography of the European Economic Area for the
// test device named in the scene data), loads the consent form when one is
// available and shows it while consent is required. Errors are only logged;
// the game goes on without the form. An update that failed offline is a
// warning, and is asked again once the internet is back.
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "sdk/consent/consent_form.h"

class GDPRScript : public engine::Component {
public:
    // The hashed id (32 upper-case hexadecimal digits) of the device that
    // gets the debug geography; the consent service logs a device's id.
    std::string testDeviceHashedId;

    std::shared_ptr<consent::ConsentForm> _consentForm;

    static void reflect(engine::Reflect<GDPRScript>& r);

    void start() override;

private:
    void RequestConsentInfo();
    engine::Routine retry_when_online();
    void OnConsentInfoUpdated(const std::optional<consent::FormError>& error);
    void LoadConsentForm();
};
