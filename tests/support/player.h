#pragma once
// The test player: drives a scene through the pointer and keys the way a
// person would, with frames stepped between events. Every input goes
// through InputState::push, so the UI event system sees exactly what the
// front end would feed it.
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "tests/support/harness.h"

namespace cookery::testing {

class Player {
public:
    explicit Player(Harness& h) : h_(h) {}

    // Frames stepped after each pointer or key event (at least 1).
    int frames_per_event = 1;

    // Press and release at the centre of the object on screen.
    void tap(const std::string& path);
    void tap_at(engine::Vec2 screen);
    // Press on the object (or a point) and keep holding.
    void press(const std::string& path);
    void press_at(engine::Vec2 screen);
    // Moves the pointer (held or not) to a point, in one event.
    void move_to(engine::Vec2 screen);
    // Releases where the pointer is.
    void release();
    // Press on the object, move in `steps` even steps (one frame each) to
    // the centre of `onto_path`, release there.
    void drag(const std::string& path, const std::string& onto_path, int steps = 10);
    void drag_to(const std::string& path, engine::Vec2 screen, int steps = 10);
    void drag_between(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // The back key (Escape).
    void back();

    void wait(float seconds) { h_.run_seconds(seconds); }
    template <class Pred>
    bool wait_until(Pred pred, float timeout_seconds) {
        return h_.run_until(pred, timeout_seconds);
    }

    // Where the object is on screen: the centre of its rect for UI objects,
    // its position through the main camera otherwise. Fails the test (and
    // gives the pointer's current point) when the path names no active object.
    engine::Vec2 screen_point_of(const std::string& path);
    bool has_object(const std::string& path) const { return h_.find(path) != nullptr; }

    engine::Vec2 pointer() const { return pointer_; }
    bool holding() const { return holding_; }

    // How non-UI world positions reach the screen; by default a world unit
    // is a pixel (no camera).
    static void set_world_to_screen(std::function<engine::Vec2(engine::Vec3)> fn);
    static engine::Vec2 world_to_screen(engine::Vec3 p);

private:
    bool locate(const std::string& path, engine::Vec2* out);
    void push(engine::InputEvent::Type type, engine::Vec2 at);
    void key(engine::Key k);
    void frames() { h_.step(frames_per_event < 1 ? 1 : frames_per_event); }

    Harness& h_;
    engine::Vec2 pointer_;
    bool holding_ = false;
};

}  // namespace cookery::testing
