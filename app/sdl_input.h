#pragma once
// SDL events to engine input events. SDL's window coordinates run y-down
// from the window's top-left; the engine's screen is the letterboxed
// viewport, y-up from its bottom-left.
#include <SDL.h>

#include <optional>

#include "app/sdl_draw.h"
#include "engine/input/input.h"

namespace app {

struct InputMapping {
    Viewport vp;              // in output pixels
    float pixel_ratio_x = 1;  // output pixels per window coordinate (high-DPI)
    float pixel_ratio_y = 1;
    int window_w = 1280, window_h = 720;  // window coordinates
    engine::Vec2 screen_size{1280, 720};  // the engine's screen in pixels

    // A window coordinate to the engine's screen pixels.
    engine::Vec2 to_screen(float wx, float wy) const;
};

// What the game sees of one SDL event, if anything.
std::optional<engine::InputEvent> translate(const SDL_Event& e, const InputMapping& m);

}  // namespace app
