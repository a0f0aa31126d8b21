/*
 * Maps window points to the engine's screen without clamping, so points in a letterbox bar fall
 * outside the range that on_screen tests and clamp enforces.
 */
#include "app/screen_mapping.h"

#include <algorithm>

namespace app {

engine::Vec2 InputMapping::to_screen(float wx, float wy) const {
    float ox = wx * pixel_ratio_x - static_cast<float>(vp.x);
    float oy = wy * pixel_ratio_y - static_cast<float>(vp.y);
    float sx = screen_size.x / static_cast<float>(vp.w), sy = screen_size.y / static_cast<float>(vp.h);
    // Flips y: with vp.y 40 and ratio 1, wy 40 gives oy 0 and so screen_size.y, the top edge.
    return {ox * sx, screen_size.y - oy * sy};
}

bool InputMapping::on_screen(engine::Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= screen_size.x && p.y <= screen_size.y;
}

engine::Vec2 InputMapping::clamp(engine::Vec2 p) const {
    return {std::clamp(p.x, 0.0f, screen_size.x), std::clamp(p.y, 0.0f, screen_size.y)};
}

}  // namespace app
