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

    // Each throws DataError naming what was expected: as_int a whole number
    // within int, as_float a number within float, as_string at most
    // kMaxString bytes.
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
    // The value for an error: its kind and the start of its text ("a string \"abc\"").
    std::string describe() const;

    const void* raw() const { return json_; }

    // The longest string that scene data may hold, in bytes.
    static constexpr std::size_t kMaxString = 1024;
    // A number too large for a double reaches the reader as a string of
    // this prefix and the number's text, so that its error can name the
    // object and the field it stands in.
    static constexpr const char* kHugeNumber = "\x01\x02huge number:";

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
