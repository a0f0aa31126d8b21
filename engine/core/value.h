#pragma once
// DataValue: a read-only view of one value of scene data (a JSON value),
// so that component fields can be read without the JSON library in headers.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class DataValue {
public:
    DataValue() = default;
    explicit DataValue(const void* json) : json_(json) {}

    bool is_null() const;
    bool is_number() const;
    bool is_string() const;
    bool is_bool() const;
    bool is_array() const;
    bool is_object() const;

    // Each throws DataError naming what was expected.
    int as_int() const;
    float as_float() const;
    bool as_bool() const;
    std::string as_string() const;

    std::size_t size() const;               // arrays and objects
    DataValue at(std::size_t index) const;  // arrays
    bool has(const std::string& key) const; // objects
    DataValue get(const std::string& key) const;  // objects; null when absent
    std::vector<std::string> keys() const;  // objects, in file order
    std::string dump() const;               // the value as JSON text

    const void* raw() const { return json_; }

private:
    const void* json_ = nullptr;
};

// Thrown by DataValue accessors and field loaders; the scene loader adds the
// file, the object path and the field to the message.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
