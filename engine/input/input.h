#pragma once
// Input: pointer, touches, keys. The front end and the test player feed raw
// events between frames; at the start of each frame (Phase::Input) the
// queued events become this frame's state, and the UI event system reads
// them in order.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class Key { Escape, Back, Space, Return };
enum class CursorLockMode { None, Locked, Confined };

struct Touch {
    int finger_id = 0;
    Vec2 position;
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
};

// One raw event as fed by a front end.
struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, FocusLost, FocusGained };
    Type type = Type::PointerMove;
    int pointer = 0;  // mouse button 0 or a finger id
    bool touch = false;
    Vec2 position;    // screen pixels, origin bottom-left
    Key key = Key::Escape;
};

// Per-world input state (a world system).
class InputState : public WorldSystem {
public:
    explicit InputState(World& w) : WorldSystem(w) {}
    void run(Phase p) override;

    // Feeding side.
    void push(const InputEvent& e) { queued_.push_back(e); }
    // Events that became this frame's input, in order (the event system reads them).
    const std::vector<InputEvent>& frame_events() const { return frame_; }

    // Reading side.
    Vec2 mouse_position() const { return mouse_; }
    bool button_down(int b) const;  // pressed this frame
    bool button_held(int b) const;
    bool button_up(int b) const;    // released this frame
    bool key_down(Key k) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool focused() const { return focused_; }

    bool multi_touch_enabled = true;
    CursorLockMode cursor_lock = CursorLockMode::None;

private:
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> frame_;
    Vec2 mouse_;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    std::vector<Key> keys_down_;
    std::vector<Touch> touches_;
    bool focused_ = true;
};

// The game's view of input in the current world.
class Input {
public:
    static Vec2 mouse_position();
    static bool get_mouse_button_down(int b);
    static bool get_mouse_button(int b);
    static bool get_mouse_button_up(int b);
    static bool get_key_down(Key k);
    static int touch_count();
    static Touch get_touch(int i);
    static bool multi_touch_enabled();
    static void set_multi_touch_enabled(bool on);
    static CursorLockMode cursor_lock();
    static void set_cursor_lock(CursorLockMode m);
};

}  // namespace engine
