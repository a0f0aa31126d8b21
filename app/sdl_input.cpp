/*
 * Turns one SDL event into at most one engine input event. Mouse and finger positions go through
 * the InputMapping to the game's screen, while keys and focus changes carry no position.
 * PointerState holds what earlier presses decided: a button or finger that went down off the
 * picture has its release dropped as well. Events must therefore be translated in the order they
 * came, with the same PointerState each time.
 */
#include "app/sdl_input.h"

#include <algorithm>

namespace app {

using engine::InputEvent;

namespace {
// The result is both the pointer number and the index into PointerState::mouse_down, so a fourth
// button here needs a longer array there.
int button_index(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

// A finger that is already down keeps its number. Otherwise the lowest free one is reused: with
// fingers on 0 and 1, lifting the first and putting down a third gives that one 0, and the second
// stays 1.
int FingerIds::down(SDL_FingerID id) {
    if (int n = find(id); n >= 0) return n;
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            slots_[i] = id;
            return static_cast<int>(i);
        }
    // Both vectors grow together, so an index good for one is good for the other.
    used_.push_back(true);
    slots_.push_back(id);
    return static_cast<int>(slots_.size() - 1);
}

// A lifted finger's id stays behind in slots_, so used_ has to be asked as well.
int FingerIds::find(SDL_FingerID id) const {
    for (size_t i = 0; i < used_.size(); ++i)
        if (used_[i] && slots_[i] == id) return static_cast<int>(i);
    return -1;
}

// Only frees the slot; removing it would renumber the fingers still down. An unknown id changes
// nothing.
void FingerIds::up(SDL_FingerID id) {
    if (int n = find(id); n >= 0) used_[static_cast<size_t>(n)] = false;
}

std::optional<InputEvent> translate(const SDL_Event& e, const InputMapping& m, PointerState& state) {
    InputEvent out;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // fingers come as their own events
            int b = button_index(e.button.button);
            if (b < 0) return std::nullopt;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            out.pointer = b;
            out.position = m.to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool& down = state.mouse_down[b];
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // Remembered even when the press is dropped, since the release looks here to learn
                // whether the game saw the press.
                down = m.on_screen(out.position);
                if (!down) return std::nullopt;
            } else {
                if (!down) return std::nullopt;
                down = false;
                out.position = m.clamp(out.position);
            }
            return out;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.position = m.to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // A drag with one or more buttons held is kept at the picture's edge; a mere hover
            // outside is dropped.
            const bool pressed = std::any_of(std::begin(state.mouse_down), std::end(state.mouse_down), [](bool d) { return d; });
            if (pressed) out.position = m.clamp(out.position);
            else if (!m.on_screen(out.position)) return std::nullopt;
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                : InputEvent::Type::PointerMove;
            out.touch = true;
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 1280 wide
            // becomes 640, the unit mouse positions already have.
            out.position = m.to_screen(e.tfinger.x * static_cast<float>(m.window_w),
                                       e.tfinger.y * static_cast<float>(m.window_h));
            if (e.type == SDL_FINGERDOWN) {
                // A finger put down in a bar gets no number, so its moves and lift are dropped too.
                if (!m.on_screen(out.position)) return std::nullopt;
                out.pointer = state.fingers.down(e.tfinger.fingerId);
            } else {
                out.pointer = state.fingers.find(e.tfinger.fingerId);
                if (out.pointer < 0) return std::nullopt;  // a finger that went down before we looked, or in a bar
                // Freed only after find has read the number, so the lift still carries it.
                if (e.type == SDL_FINGERUP) state.fingers.up(e.tfinger.fingerId);
                out.position = m.clamp(out.position);
            }
            return out;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return std::nullopt;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: out.key = engine::Key::Escape; break;
                case SDLK_AC_BACK: out.key = engine::Key::Back; break;
                case SDLK_SPACE: out.key = engine::Key::Space; break;
                case SDLK_RETURN: out.key = engine::Key::Return; break;
                default: return std::nullopt;
            }
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            return out;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = InputEvent::Type::FocusLost;
                return out;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.type = InputEvent::Type::FocusGained;
                return out;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace app
