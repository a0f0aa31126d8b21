#pragma once
// Sprite sizes by asset name, in pixels. The front end fills this from the
// loaded images; tests and scenes may set sizes by hand. At 100 pixels per
// world unit a sprite renderer without its own size takes the sprite's.
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace engine {

constexpr float kPixelsPerUnit = 100.0f;

// The size in pixels; {0, 0} when the sprite is unknown.
Vec2 sprite_size(const std::string& name);
void set_sprite_size(const std::string& name, Vec2 pixels);
bool has_sprite_size(const std::string& name);
void clear_sprite_sizes();
// Changes whenever a size is set or the sizes are cleared.
namespace detail {
extern uint64_t g_sprite_sizes_version;
}
inline uint64_t sprite_sizes_version() { return detail::g_sprite_sizes_version; }

}  // namespace engine
