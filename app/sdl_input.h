#pragma once
// SDL events to engine input events. SDL's window coordinates run y-down
// from the window's top-left; the engine's screen is the letterboxed
// viewport, y-up from its bottom-left.
#include <SDL.h>

#include <optional>
#include <vector>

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
    // Whether a screen point lies on the game's picture (not in a letterbox bar).
    bool on_screen(engine::Vec2 p) const;
    // The nearest point of the game's picture.
    engine::Vec2 clamp(engine::Vec2 p) const;
};

// Small finger numbers for the game (the first finger down is 0, and so
// acts as the mouse button too), whatever ids the device gives.
class FingerIds {
public:
    int down(SDL_FingerID id);  // the lowest free number
    int find(SDL_FingerID id) const;  // -1 when unknown
    void up(SDL_FingerID id);

private:
    std::vector<SDL_FingerID> slots_;  // index = the number given out
    std::vector<bool> used_;
};

// What translate remembers between events: the fingers' numbers and which
// mouse buttons went down on the game's picture.
struct PointerState {
    FingerIds fingers;
    bool mouse_down[3] = {false, false, false};
};

// What the game sees of one SDL event, if anything. A press outside the
// game's picture (in a letterbox bar) reaches nothing, and neither does its
// release nor the moves of a pointer that is not pressed there; a pointer
// pressed on the picture and dragged out is held at its edge.
std::optional<engine::InputEvent> translate(const SDL_Event& e, const InputMapping& m, PointerState& state);

}  // namespace app
