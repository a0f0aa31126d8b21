/*
 * Keeps one process-wide table from sprite name to size, with a fallback for names not entered.
 * Each access holds the table's mutex, so calls from several threads do not overlap.
 */
#include "engine/ui/sprite_size.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
struct Sizes {
    std::mutex mutex;
    std::unordered_map<std::string, Vec2> map;
};
Sizes& sizes() {
    static Sizes s;
    return s;
}
}  // namespace

Vec2 sprite_size(const std::string& name) {
    auto& s = sizes();
    std::lock_guard lock(s.mutex);
    auto it = s.map.find(name);
    // Looking up with find adds no entry, so has_sprite_size stays false for a name that got the
    // fallback.
    return it == s.map.end() ? Vec2{100, 100} : it->second;
}

void set_sprite_size(const std::string& name, Vec2 size) {
    auto& s = sizes();
    std::lock_guard lock(s.mutex);
    s.map[name] = size;
}

bool has_sprite_size(const std::string& name) {
    auto& s = sizes();
    std::lock_guard lock(s.mutex);
    return s.map.count(name) != 0;
}

void clear_sprite_sizes() {
    auto& s = sizes();
    std::lock_guard lock(s.mutex);
    s.map.clear();
}

}  // namespace engine
