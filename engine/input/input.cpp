/*
 * Turns the input events queued between frames into per-frame state that game code polls. In
 * Phase::Input, InputState::run takes the queue, clears what lasted only one frame (button edges,
 * key presses, finished touches), then replays the events in order. Held buttons, focus, the
 * pointer position and live touches carry over from frame to frame. The static Input functions
 * read the current world's InputState, and give defaults when there is no world.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

COOKERY_WORLD_SYSTEM(InputState, 0);

void InputState::run(Phase p) {
    if (p != Phase::Input) return;
    frame_ = std::move(queued_);
    // A moved-from vector has unspecified contents, so clear() makes sure no event is replayed
    // next frame.
    queued_.clear();
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keys_down_.clear();
    // Ended touches leave; the rest stand still until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // An ended touch stays listed for the rest of its frame and is dropped at the next Input
    // phase.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    auto touch_of = [this](int id) -> Touch* {
        for (auto& t : touches_)
            if (t.finger_id == id) return &t;
        return nullptr;
    };
    for (const InputEvent& e : frame_) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                mouse_ = e.position;
                if (e.touch) {
                    // With multi-touch off, a touch arriving while another is listed is skipped:
                    // this break leaves the switch, so no button is set either, though mouse_ has
                    // already moved.
                    if (!multi_touch_enabled && !touches_.empty()) break;
                    touches_.push_back({e.pointer, e.position, {}, TouchPhase::Began});
                }
                // Finger 0 doubles as button 0; other fingers press no button, so finger 1 isn't
                // taken for button 1. The range check also guards the three-entry arrays.
                if (e.pointer >= 0 && e.pointer < 3 && (!e.touch || e.pointer == 0)) {
                    down_[e.pointer] = true;
                    held_[e.pointer] = true;
                }
                break;
            case InputEvent::Type::PointerUp:
                mouse_ = e.position;
                if (e.touch)
                    if (Touch* t = touch_of(e.pointer)) {
                        t->delta = e.position - t->position;
                        t->position = e.position;
                        t->phase = TouchPhase::Ended;
                    }
                if (e.pointer >= 0 && e.pointer < 3 && (!e.touch || e.pointer == 0)) {
                    // down_ is left alone, so a press and release within one frame report both
                    // edges, with held_ false.
                    up_[e.pointer] = true;
                    held_[e.pointer] = false;
                }
                break;
            case InputEvent::Type::PointerMove:
                mouse_ = e.position;
                if (e.touch)
                    if (Touch* t = touch_of(e.pointer)) {
                        // Moves within a frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
                        t->delta = t->delta + (e.position - t->position);
                        t->position = e.position;
                        // Began outlasts moves in the same frame, so the touch's start isn't
                        // hidden.
                        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    }
                break;
            case InputEvent::Type::KeyDown: keys_down_.push_back(e.key); break;
            case InputEvent::Type::KeyUp: break;
            case InputEvent::Type::FocusLost: focused_ = false; break;
            case InputEvent::Type::FocusGained: focused_ = true; break;
        }
    }
}

bool InputState::button_down(int b) const { return b >= 0 && b < 3 && down_[b]; }
bool InputState::button_held(int b) const { return b >= 0 && b < 3 && held_[b]; }
bool InputState::button_up(int b) const { return b >= 0 && b < 3 && up_[b]; }
bool InputState::key_down(Key k) const {
    return std::find(keys_down_.begin(), keys_down_.end(), k) != keys_down_.end();
}

namespace {
InputState* state() { return World::current() ? &World::current()->system<InputState>() : nullptr; }
}  // namespace

Vec2 Input::mouse_position() { return state() ? state()->mouse_position() : Vec2{}; }
bool Input::get_mouse_button_down(int b) { return state() && state()->button_down(b); }
bool Input::get_mouse_button(int b) { return state() && state()->button_held(b); }
bool Input::get_mouse_button_up(int b) { return state() && state()->button_up(b); }
bool Input::get_key_down(Key k) {
    // The Android back key and Escape are one key to the game.
    if (!state()) return false;
    if (k == Key::Escape || k == Key::Back) return state()->key_down(Key::Escape) || state()->key_down(Key::Back);
    return state()->key_down(k);
}
int Input::touch_count() { return state() ? static_cast<int>(state()->touches().size()) : 0; }
Touch Input::get_touch(int i) {
    if (!state() || i < 0 || i >= touch_count()) return {};
    return state()->touches()[i];
}
bool Input::multi_touch_enabled() { return state() ? state()->multi_touch_enabled : true; }
void Input::set_multi_touch_enabled(bool on) {
    if (state()) state()->multi_touch_enabled = on;
}
CursorLockMode Input::cursor_lock() { return state() ? state()->cursor_lock : CursorLockMode::None; }
void Input::set_cursor_lock(CursorLockMode m) {
    if (state()) state()->cursor_lock = m;
}

}  // namespace engine
