/*
 * Keeps one process-wide table of sprite sizes and a version number that every write raises, so
 * callers can hold a worked-out size until the number moves.
 */
#include "engine/render/sprites.h"

#include <unordered_map>

#include "engine/core/process_state.h"

namespace engine {

namespace {
std::unordered_map<std::string, Vec2>& sizes() {
    static std::unordered_map<std::string, Vec2> s;
    return s;
}
}  // namespace

Vec2 sprite_size(const std::string& name) {
    auto it = sizes().find(name);
    return it == sizes().end() ? Vec2{} : it->second;
}
// Starts at 1 because SpriteRenderer's kept versions start at 0, meaning nothing kept yet.
uint64_t detail::g_sprite_sizes_version = 1;
void set_sprite_size(const std::string& name, Vec2 pixels) {
    sizes()[name] = pixels;
    ++detail::g_sprite_sizes_version;
}
bool has_sprite_size(const std::string& name) { return sizes().count(name) != 0; }
void clear_sprite_sizes() {
    sizes().clear();
    ++detail::g_sprite_sizes_version;
}

COOKERY_PROCESS_STATE(clear_sprite_sizes);

}  // namespace engine
