#pragma once
// Where the game's screen lies in the window: the letterboxed viewport, and
// window points mapped to the engine's screen. Window coordinates run y-down
// from the window's top-left; the engine's screen is the viewport, y-up from
// its bottom-left. No SDL here: a headless run maps script points too.
#include "engine/core/math.h"

namespace app {

// Where the draw list's screen lands in the render target, in output pixels.
struct Viewport {
    int x = 0, y = 0, w = 1280, h = 720;
};

struct InputMapping {
    Viewport vp;              // in output pixels
    float pixel_ratio_x = 1;  // output pixels per window coordinate (high-DPI)
    float pixel_ratio_y = 1;
    int window_w = 1280, window_h = 720;  // window coordinates
    engine::Vec2 screen_size{1280, 720};  // the engine's screen in pixels

    // A window coordinate to the engine's screen pixels.
    engine::Vec2 to_screen(float wx, float wy) const;
    // Whether a screen point lies on the game's picture (not in a letterbox bar).
    bool on_screen(engine::Vec2 p) const;
    // The nearest point of the game's picture.
    engine::Vec2 clamp(engine::Vec2 p) const;
};

}  // namespace app
