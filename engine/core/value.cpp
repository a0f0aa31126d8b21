/*
 * Reads scene data through a bare pointer to a DataNode and turns it into C++ values; a value that
 * does not fit the requested type throws DataError. Accessors go through N(), which puts a shared
 * default node in place of a null pointer, and most failures go through expected(), which quotes
 * the value found. Views own nothing, so the data tree must outlive them.
 */
#include "engine/core/value.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/data_tree.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;
using Kind = DataNode::Kind;

const DataNode& N(const void* p) {
    static const DataNode null_value;
    return p ? *static_cast<const DataNode*>(p) : null_value;
}

bool is_huge_number(const DataNode& n) {
    return n.kind == Kind::String && n.str().starts_with(DataValue::kHugeNumber);
}

// The value as JSON text, as the JSON library writes it.
std::string dump(const DataNode& n) {
    json j;
    data_to_json(n, &j);
    // Broken UTF-8 is replaced instead of throwing, so an error message can still be built from
    // the very text it reports.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// What a value is, for an error: its kind and (the start of) its text.
std::string describe(const DataNode& n) {
    // At most 60 bytes: a text of 61 keeps its first 57 and gains three dots.
    auto shortened = [](std::string text) { return text.size() > 60 ? text.substr(0, 57) + "..." : text; };
    // Tested before the kind, which would call it a string and show the marker.
    if (is_huge_number(n))
        return shortened(std::string(n.str().substr(std::strlen(DataValue::kHugeNumber)))) +
               ", a number beyond the range of a double";
    std::string kind;
    switch (n.kind) {
        case Kind::Null: return "nothing";
        case Kind::Bool: kind = "a bool"; break;
        case Kind::String: kind = "a string"; break;
        case Kind::Array: kind = "an array"; break;
        case Kind::Object: kind = "an object"; break;
        default: kind = "a number"; break;
    }
    return kind + " " + shortened(dump(n));
}

// Does not return, which is why the cases in as_int need no break after it.
[[noreturn]] void expected(const char* what, const DataNode& n) {
    throw DataError(std::string("expected ") + what + ", found " + describe(n));
}

double number_of(const DataNode& n) {
    switch (n.kind) {
        case Kind::Int: return static_cast<double>(n.i);
        case Kind::Uint: return static_cast<double>(n.u);
        default: return n.d;
    }
}

}  // namespace

bool DataValue::is_null() const { return N(json_).kind == Kind::Null; }
bool DataValue::is_number() const { return N(json_).is_number(); }
bool DataValue::is_string() const { return N(json_).kind == Kind::String; }
bool DataValue::is_bool() const { return N(json_).kind == Kind::Bool; }
bool DataValue::is_array() const { return N(json_).kind == Kind::Array; }
bool DataValue::is_object() const { return N(json_).kind == Kind::Object; }

int DataValue::as_int() const {
    const DataNode& n = N(json_);
    // A double holds both int limits exactly, so the comparisons below do not round them.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    switch (n.kind) {
        case Kind::Uint:
            if (n.u <= static_cast<std::uint64_t>(hi)) return static_cast<int>(n.u);
            expected("a whole number within int", n);
        case Kind::Int:
            if (n.i >= lo && n.i <= hi) return static_cast<int>(n.i);
            expected("a whole number within int", n);
        case Kind::Float:
            // 3.0 gives 3, 3.5 throws; a NaN fails the comparisons and throws too. The range is
            // tested before the cast, as casting a double beyond int is undefined.
            if (n.d >= lo && n.d <= hi && n.d == std::trunc(n.d)) return static_cast<int>(n.d);
            expected("a whole number within int", n);
        case Kind::Bool: return n.flag ? 1 : 0;
        default: expected("a whole number", n);
    }
}

float DataValue::as_float() const {
    const DataNode& n = N(json_);
    if (n.is_number()) {
        double d = number_of(n);
        // Checked before the cast: 1e39 fits a double but not a float. Infinity and NaN fail here
        // as well.
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        expected("a number within float", n);
    }
    expected("a number", n);
}

bool DataValue::as_bool() const {
    const DataNode& n = N(json_);
    if (n.kind == Kind::Bool) return n.flag;
    // Whole numbers count as true unless 0; a float, even 1.0, throws.
    if (n.kind == Kind::Int) return n.i != 0;
    if (n.kind == Kind::Uint) return n.u != 0;
    expected("true or false", n);
}

std::string DataValue::as_string() const {
    const DataNode& n = N(json_);
    // The marked string stands for a number, so it is refused here and the error shows the
    // number's text.
    if (n.kind == Kind::String && !is_huge_number(n)) {
        if (n.count > kMaxString)
            throw DataError("a string of " + std::to_string(n.count) + " bytes, more than the " +
                            std::to_string(kMaxString) + " a scene may hold");
        return std::string(n.str());
    }
    expected("a string", n);
}

std::size_t DataValue::size() const { return N(json_).size(); }

DataValue DataValue::at(std::size_t index) const {
    const DataNode& n = N(json_);
    // count also measures strings and objects, so the kind is tested first.
    if (n.kind != Kind::Array || index >= n.count) throw DataError("index " + std::to_string(index) + " out of range");
    return DataValue(&n.item(index));
}

bool DataValue::has(const std::string& key) const { return N(json_).contains(key); }

DataValue DataValue::get(const std::string& key) const {
    const DataNode* v = N(json_).find(key);
    return v ? DataValue(v) : DataValue();
}

std::vector<std::string> DataValue::keys() const {
    std::vector<std::string> out;
    const DataNode& n = N(json_);
    if (n.kind == Kind::Object)
        for (std::size_t m = 0; m < n.count; ++m) out.emplace_back(n.key(m));
    return out;
}

// Qualified, as the bare name would find this member instead of the free function.
std::string DataValue::describe() const { return engine::describe(N(json_)); }

std::string DataValue::dump() const { return engine::dump(N(json_)); }

}  // namespace engine
