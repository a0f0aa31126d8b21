#pragma once
// One change to the stored settings, as it is written to the file: a value
// put under a key, a key deleted, or every key deleted.
#include <cstdint>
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

}  // namespace engine
