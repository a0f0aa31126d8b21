#pragma once
// The analytics SDK's value types.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace analytics {

// Whether what the SDK needs on the device is there and usable.
enum class DependencyStatus { Available = 0, Missing = 1, Outdated = 2, Disabled = 3, Failed = 4 };
const char* status_name(DependencyStatus s);

using ParameterValue = std::variant<int64_t, double, std::string>;
using Parameters = std::vector<std::pair<std::string, ParameterValue>>;

// Predefined user-property names.
namespace user_property {
inline constexpr const char* kSignUpMethod = "sign_up_method";
}

}  // namespace analytics
