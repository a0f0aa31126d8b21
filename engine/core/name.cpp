#include "engine/core/name.h"

#include <memory>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct Table {
    std::mutex mutex;
    // The strings live in nodes of their own, so their addresses stay put.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> texts;
};

Table& table() {
    static Table* t = new Table;  // lives to the very end: Names may outlive any static
    return *t;
}

}  // namespace

const std::string& Name::empty_text() {
    static const std::string e;
    return e;
}

const std::string* Name::intern(std::string_view text) {
    if (text.empty()) return nullptr;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.texts.find(text);
    if (it == t.texts.end()) it = t.texts.emplace(text).first;
    return &*it;
}

}  // namespace engine
