#pragma once
// Native pixel sizes of sprites by asset name. The front end fills this as
// it loads sprites; a sprite nobody told us about is 100 x 100.
#include <string>

#include "engine/core/math.h"

namespace engine {

Vec2 sprite_size(const std::string& name);
void set_sprite_size(const std::string& name, Vec2 size);
bool has_sprite_size(const std::string& name);
void clear_sprite_sizes();

}  // namespace engine
