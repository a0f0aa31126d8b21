#pragma once
// SDL events to engine input events, mapped to the game's screen as
// app/screen_mapping.h says.
#include <SDL.h>

#include <optional>
#include <vector>

#include "app/screen_mapping.h"
#include "engine/input/input.h"

namespace app {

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
