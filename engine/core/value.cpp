#include "engine/core/value.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::ordered_json;
const json& J(const void* p) {
    static const json null_value;
    return p ? *static_cast<const json*>(p) : null_value;
}

bool is_huge_number(const json& j) {
    return j.is_string() && j.get_ref<const std::string&>().starts_with(DataValue::kHugeNumber);
}

// What a value is, for an error: its kind and (the start of) its text.
std::string describe(const json& j) {
    auto shortened = [](std::string text) { return text.size() > 60 ? text.substr(0, 57) + "..." : text; };
    if (is_huge_number(j))
        return shortened(j.get_ref<const std::string&>().substr(std::strlen(DataValue::kHugeNumber))) +
               ", a number beyond the range of a double";
    std::string kind;
    switch (j.type()) {
        case json::value_t::null: return "nothing";
        case json::value_t::boolean: kind = "a bool"; break;
        case json::value_t::string: kind = "a string"; break;
        case json::value_t::array: kind = "an array"; break;
        case json::value_t::object: kind = "an object"; break;
        default: kind = "a number"; break;
    }
    return kind + " " + shortened(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

[[noreturn]] void expected(const char* what, const json& j) {
    throw DataError(std::string("expected ") + what + ", found " + describe(j));
}

}  // namespace

bool DataValue::is_null() const { return J(json_).is_null(); }
bool DataValue::is_number() const { return J(json_).is_number(); }
bool DataValue::is_string() const { return J(json_).is_string(); }
bool DataValue::is_bool() const { return J(json_).is_boolean(); }
bool DataValue::is_array() const { return J(json_).is_array(); }
bool DataValue::is_object() const { return J(json_).is_object(); }

int DataValue::as_int() const {
    const json& j = J(json_);
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)) return static_cast<int>(j.get<std::uint64_t>());
        expected("a whole number within int", j);
    }
    if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        if (v >= lo && v <= hi) return static_cast<int>(v);
        expected("a whole number within int", j);
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d >= lo && d <= hi && d == std::trunc(d)) return static_cast<int>(d);
        expected("a whole number within int", j);
    }
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    expected("a whole number", j);
}

float DataValue::as_float() const {
    const json& j = J(json_);
    if (j.is_number()) {
        double d = j.get<double>();
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        expected("a number within float", j);
    }
    expected("a number", j);
}

bool DataValue::as_bool() const {
    const json& j = J(json_);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<std::int64_t>() != 0;
    expected("true or false", j);
}

std::string DataValue::as_string() const {
    const json& j = J(json_);
    if (j.is_string() && !is_huge_number(j)) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > kMaxString)
            throw DataError("a string of " + std::to_string(s.size()) + " bytes, more than the " +
                            std::to_string(kMaxString) + " a scene may hold");
        return s;
    }
    expected("a string", j);
}

std::size_t DataValue::size() const {
    const json& j = J(json_);
    return j.is_array() || j.is_object() ? j.size() : 0;
}

DataValue DataValue::at(std::size_t index) const {
    const json& j = J(json_);
    if (!j.is_array() || index >= j.size()) throw DataError("index " + std::to_string(index) + " out of range");
    return DataValue(&j[index]);
}

bool DataValue::has(const std::string& key) const {
    const json& j = J(json_);
    return j.is_object() && j.contains(key);
}

DataValue DataValue::get(const std::string& key) const {
    const json& j = J(json_);
    if (!j.is_object()) return DataValue();
    auto it = j.find(key);
    return it == j.end() ? DataValue() : DataValue(&*it);
}

std::vector<std::string> DataValue::keys() const {
    std::vector<std::string> out;
    const json& j = J(json_);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

std::string DataValue::describe() const { return engine::describe(J(json_)); }

std::string DataValue::dump() const { return J(json_).dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace engine
