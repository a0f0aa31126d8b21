#pragma once
// The consent API's simulated service: which region this device is in, its
// hashed id, the delays of updates and form loads, and the form on screen
// with its two buttons. In the automatic mode (default) requests settle by
// themselves after their delay; tests switch it off and settle by hand. A
// request that settles while the internet is unreachable fails.
#include <functional>
#include <optional>
#include <string>

#include "sdk/consent/consent_types.h"

namespace consent {

class SimulatedConsent {
public:
    struct Settings {
        bool auto_settle = true;
        DebugGeography region = DebugGeography::NotEEA;  // where this device really is
        // This device's hashed id, as the API logs it for the debug settings.
        std::string device_hashed_id = "6C0FFEE0C00C1E5DE5C7E57DEB1CE000";
        float update_seconds = 0.2f;
        float form_load_seconds = 0.2f;
    };
    static Settings& settings();

    static int pending_updates();
    static int pending_form_loads();
    // Settle the oldest pending request: as the service would, or with an error.
    static bool settle_update(bool succeed = true);
    static bool settle_form_load(bool succeed = true);

    // The form on the screen, and its buttons.
    static bool form_on_screen();
    static bool answer(Choice choice);  // false when no form is on screen

    // What the form says and its buttons' labels (the front end draws these).
    static const char* title();
    static const char* message();
    static const char* agree_label();
    static const char* decline_label();

    // Forgets the answer kept on this device (as if the app were reinstalled).
    static void forget_stored_consent();

    // The service's side.
    static void advance(float seconds);
    static void request_update(RequestParameters parameters, std::function<void(std::optional<FormError>)> done);
    static void request_form(std::function<void(std::optional<FormError>)> done);
    static bool put_form_on_screen(std::function<void(std::optional<FormError>)> dismissed);
    static ConsentStatus status();
    static Choice stored_choice();
    static bool form_available();

    static void reset();
};

}  // namespace consent
