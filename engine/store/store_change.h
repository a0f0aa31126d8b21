#pragma once
// One change to the stored settings, as it is written to the file: a value
// put under a key, a key deleted, or every key deleted.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

struct StoreChange {
    enum class Op { Put, Delete, DeleteAll };
    Op op = Op::Put;
    std::string key;
    // For Put: the kind ("int", "float", "string") and the value of that kind.
    const char* kind = "";
    std::int64_t int_value = 0;
    double float_value = 0;
    std::string text;
};

// True for a value a float setting may hold: finite, and within a float's
// range (a larger one would read as an infinity).
inline bool fits_a_float(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

}  // namespace engine
