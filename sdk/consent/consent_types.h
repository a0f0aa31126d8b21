#pragma once
// The consent API's value types: request parameters with their debug
// settings, errors, and the consent status.
#include <string>
#include <vector>

namespace consent {

// Where the consent rules of a region apply; for trying the form out on a
// test device.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct DebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    // Hashed ids (32 upper-case hexadecimal digits) of the devices the
    // debug geography applies to; every other device keeps its own region.
    std::vector<std::string> test_device_hashed_ids;
};

struct RequestParameters {
    bool tag_for_under_age_of_consent = false;
    DebugSettings debug_settings;
};

struct FormError {
    int code = 0;
    std::string message;
};

namespace error_code {
inline constexpr int kInternal = 0;
inline constexpr int kNetwork = 1;
inline constexpr int kNoForm = 2;
inline constexpr int kAlreadyShowing = 3;
}  // namespace error_code

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* status_name(ConsentStatus s);

// The player's answer on the form.
enum class Choice { None = 0, Agreed = 1, Declined = 2 };

}  // namespace consent
