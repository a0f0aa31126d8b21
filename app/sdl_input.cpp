#include "app/sdl_input.h"

namespace app {

using engine::InputEvent;

engine::Vec2 InputMapping::to_screen(float wx, float wy) const {
    float ox = wx * pixel_ratio_x - static_cast<float>(vp.x);
    float oy = wy * pixel_ratio_y - static_cast<float>(vp.y);
    float sx = screen_size.x / static_cast<float>(vp.w), sy = screen_size.y / static_cast<float>(vp.h);
    return {ox * sx, screen_size.y - oy * sy};
}

namespace {
int button_index(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

int FingerIds::down(SDL_FingerID id) {
    if (int n = find(id); n >= 0) return n;
    for (size_t i = 0; i < used_.size(); ++i)
        if (!used_[i]) {
            used_[i] = true;
            slots_[i] = id;
            return static_cast<int>(i);
        }
    used_.push_back(true);
    slots_.push_back(id);
    return static_cast<int>(slots_.size() - 1);
}

int FingerIds::find(SDL_FingerID id) const {
    for (size_t i = 0; i < used_.size(); ++i)
        if (used_[i] && slots_[i] == id) return static_cast<int>(i);
    return -1;
}

void FingerIds::up(SDL_FingerID id) {
    if (int n = find(id); n >= 0) used_[static_cast<size_t>(n)] = false;
}

std::optional<InputEvent> translate(const SDL_Event& e, const InputMapping& m, FingerIds& fingers) {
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
            return out;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            out.type = InputEvent::Type::PointerMove;
            out.position = m.to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return out;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                : InputEvent::Type::PointerMove;
            out.touch = true;
            if (e.type == SDL_FINGERDOWN) {
                out.pointer = fingers.down(e.tfinger.fingerId);
            } else {
                out.pointer = fingers.find(e.tfinger.fingerId);
                if (out.pointer < 0) return std::nullopt;  // a finger that went down before we looked
                if (e.type == SDL_FINGERUP) fingers.up(e.tfinger.fingerId);
            }
            out.position = m.to_screen(e.tfinger.x * static_cast<float>(m.window_w),
                                       e.tfinger.y * static_cast<float>(m.window_h));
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
