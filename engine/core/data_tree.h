#pragma once
// DataDoc: a parsed JSON document of scene data, held compactly: every value
// is one DataNode in blocks the document owns, and a string without escapes
// points into the document's own text. DataValue (value.h) reads its nodes.
//
// read_plain() is the quick reader for the plain JSON the game's files are
// written in; whatever it does not take on (an escape \u, a byte order mark,
// a number beyond int64 or double, nesting deeper than kMaxNesting, a key
// twice in one object, or anything that is not JSON) it leaves to the JSON
// library, whose result copy_json() takes over. What it takes, it reads to
// the same values as the library: the same kinds of number, the same
// strings, the keys in file order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataNode {
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

    Kind kind = Kind::Null;
    bool flag = false;        // a Bool's value
    std::uint32_t count = 0;  // a String's bytes, an Array's items, an Object's members
    union {
        std::int64_t i;
        std::uint64_t u;
        double d;
        const char* s;
        // An Array's items; an Object's members as key, value, key, value...
        const DataNode* items;
    };

    DataNode() : i(0) {}

    bool is_object() const { return kind == Kind::Object; }
    bool is_array() const { return kind == Kind::Array; }
    bool is_string() const { return kind == Kind::String; }
    bool is_number() const { return kind == Kind::Int || kind == Kind::Uint || kind == Kind::Float; }

    std::string_view str() const { return {s, count}; }
    // Arrays and objects: items or members; 0 for anything else.
    std::size_t size() const { return kind == Kind::Array || kind == Kind::Object ? count : 0; }
    const DataNode& item(std::size_t index) const { return items[index]; }
    std::string_view key(std::size_t member) const { return items[2 * member].str(); }
    const DataNode& value(std::size_t member) const { return items[2 * member + 1]; }
    // The member's value under `key`, nullptr when absent or not an object.
    const DataNode* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
};

class DataDoc {
public:
    DataDoc();
    ~DataDoc();
    DataDoc(DataDoc&&) noexcept;
    DataDoc& operator=(DataDoc&&) noexcept;
    DataDoc(const DataDoc&) = delete;
    DataDoc& operator=(const DataDoc&) = delete;

    // The deepest nesting of arrays and objects read_plain() takes on.
    static constexpr int kMaxNesting = 200;

    // Reads `text` when it is plain JSON (see above); false leaves the
    // document empty and the text in text().
    bool read_plain(std::string text);
    // Takes over a value of the JSON library (a const nlohmann::ordered_json*).
    void copy_json(const void* json);

    const DataNode& root() const { return root_; }
    const std::string& text() const { return text_; }
    std::string take_text() { return std::move(text_); }

private:
    class Builder;
    void clear();
    DataNode* allocate(std::size_t n);
    char* allocate_chars(std::size_t n);

    std::string text_;
    DataNode root_;
    // Blocks of nodes, not set before the reader writes them.
    struct FreeBlock {
        void operator()(DataNode* p) const { ::operator delete(p); }
    };
    std::vector<std::unique_ptr<DataNode, FreeBlock>> blocks_;
    std::vector<std::unique_ptr<char[]>> strings_;
    std::size_t block_left_ = 0;
    DataNode* block_next_ = nullptr;
};

// Writes `node` as a value of the JSON library (a nlohmann::ordered_json*).
void data_to_json(const DataNode& node, void* json);

}  // namespace engine
