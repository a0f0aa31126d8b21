#pragma once
// What the consent API knows about this device: after an update, whether
// consent is required here, whether a form is available, and the status.
// The status and the player's answer are kept on the device, so a later run
// knows them before its own update has finished.
#include <functional>
#include <optional>

#include "sdk/consent/consent_types.h"

namespace consent {

class ConsentInformation {
public:
    // Asks for the consent rules that apply here; done gets an error or none,
    // on the main thread.
    static void update(const RequestParameters& parameters, std::function<void(std::optional<FormError>)> done);
    static bool is_consent_form_available();
    static ConsentStatus consent_status();
    // True once consent is not required or the player has answered.
    static bool can_request_ads();
    // The answer given on the form (None before any).
    static Choice choice();
};

}  // namespace consent
