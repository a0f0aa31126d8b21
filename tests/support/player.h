#pragma once
// The test player: drives a scene through the pointer and keys the way a
// person would, with frames stepped between events. The feeding itself is
// engine::ScriptedPlayer (the front end's play scripts use it too); this
// wrapper steps the harness and turns an unreachable object into a test
// failure.
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/scripted_player.h"
#include "tests/support/harness.h"

namespace cookery::testing {

class Player {
public:
    explicit Player(Harness& h);

    // Frames stepped after each pointer or key event (at least 1).
    int frames_per_event = 1;

    // Press and release at the centre of the object on screen; fails the
    // test when a player could not reach it there (off the picture, behind
    // something, not interactable).
    void tap(const std::string& path);
    void tap_at(engine::Vec2 screen) { sync().tap_at(screen); }
    // Press and release where the object is, whether or not the press would
    // reach it: a player's press at that point, for checks that a press
    // there is ignored (a switched-off button, a hidden one, a tool put down).
    void tap_where(const std::string& path) { tap_at(screen_point_of(path)); }
    // Press on the object (or a point) and keep holding.
    void press(const std::string& path);
    void press_at(engine::Vec2 screen) { sync().press_at(screen); }
    // Moves the pointer (held or not) to a point, in one event.
    void move_to(engine::Vec2 screen) { sync().move_to(screen); }
    // Releases where the pointer is.
    void release() { sync().release(); }
    // Press on the object, move in `steps` even steps (one frame each) to
    // the centre of `onto_path`, release there.
    void drag(const std::string& path, const std::string& onto_path, int steps = 10);
    void drag_to(const std::string& path, engine::Vec2 screen, int steps = 10);
    void drag_between(engine::Vec2 from, engine::Vec2 to, int steps = 10) { sync().drag_between(from, to, steps); }
    // The back key (Escape).
    void back() { sync().back(); }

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
    // Whether a tap would reach the object now (on screen, in front, interactable).
    bool reachable(const std::string& path) const { return feed_.reachable(path); }

    engine::Vec2 pointer() const { return feed_.pointer(); }
    bool holding() const { return feed_.holding(); }

    // How non-UI world positions reach the screen: through the main camera;
    // without one a world unit is a pixel.
    engine::Vec2 world_to_screen(engine::Vec3 p) const { return feed_.world_to_screen(p); }

private:
    engine::ScriptedPlayer& sync() {
        feed_.frames_per_event = frames_per_event;
        return feed_;
    }
    void fail(const std::string& error);

    Harness& h_;
    engine::ScriptedPlayer feed_;
};

}  // namespace cookery::testing
