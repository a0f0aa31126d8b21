#include "engine/core/value.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::ordered_json;
const json& J(const void* p) {
    static const json null_value;
    return p ? *static_cast<const json*>(p) : null_value;
}

std::string kind_of(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "nothing";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a number";
    }
}

[[noreturn]] void expected(const char* what, const json& j) {
    throw DataError(std::string("expected ") + what + ", found " + kind_of(j) + " " + j.dump());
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
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
        expected("a whole number", j);
    }
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    expected("a whole number", j);
}

float DataValue::as_float() const {
    const json& j = J(json_);
    if (j.is_number()) return j.get<float>();
    expected("a number", j);
}

bool DataValue::as_bool() const {
    const json& j = J(json_);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>() != 0;
    expected("true or false", j);
}

std::string DataValue::as_string() const {
    const json& j = J(json_);
    if (j.is_string()) return j.get<std::string>();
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

std::string DataValue::dump() const { return J(json_).dump(); }

}  // namespace engine
