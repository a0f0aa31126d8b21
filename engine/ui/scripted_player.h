#pragma once
// The scripted player: drives a world through the pointer and keys the way
// a person would, one event and then some frames at a time. Every input
// goes through InputState::push, so the UI event system sees exactly what
// the front end feeds it from the mouse. The tests' Player and the front
// end's play scripts are both this one piece of code; they differ only in
// what stepping a frame means.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

class World;
class Object;

class ScriptedPlayer {
public:
    // `step(n)` runs n frames of the world; false when the game has closed.
    ScriptedPlayer(World& world, std::function<bool(int)> step) : world_(world), step_(std::move(step)) {}

    // Frames stepped after each pointer or key event (at least 1).
    int frames_per_event = 1;

    // Where the object is on screen: the centre of its rect for UI objects,
    // its position through the main camera otherwise. False, with the
    // reason in `error`, when the path names no active object.
    bool locate(const std::string& path, Vec2* out, std::string* error = nullptr) const;
    bool has_object(const std::string& path) const;
    // Where a drag onto the object ends: its point, held at the picture's
    // edge as the window holds a drag that leaves the picture.
    bool locate_drop(const std::string& path, Vec2* out, std::string* error = nullptr) const;
    static Vec2 held_on_picture(Vec2 screen);
    // Whether the object is active and one of its drag handlers (a tool's
    // drag item) is switched on: the game has armed it. A world-space piece
    // is armed when its object drag handler takes a drag (its collider is on),
    // a button armed instead of a tool when it is interactable and code
    // listens to its clicks.
    bool armed(const std::string& path) const;
    // Whether a tap at the object's point (`at`) would reach it now: it is
    // active, its point is on the picture, it is interactable where it is a
    // control, and the front-most UI hit there is it or lies inside it. A
    // world piece (no rect) has no UI in front of it and takes the press
    // ray there: a ray-pressed button accepts it, or the collider the press
    // goes to is the piece's or one inside it.
    bool reachable(const std::string& path, Vec2* at = nullptr) const { return unreachable_reason(path, at).empty(); }
    // Why a tap would not reach the object ("" when it would), in words:
    // "Canvas/Next is outside the picture at (1440, 640)", "... is behind
    // Canvas/Pause_Panel". `at` gets its point when it has one.
    std::string unreachable_reason(const std::string& path, Vec2* at = nullptr) const;
    // Whether a screen point lies on the picture.
    static bool on_picture(Vec2 screen);
    // Through the main camera; without one a world unit is a pixel.
    Vec2 world_to_screen(Vec3 p) const;

    void tap_at(Vec2 screen);
    void press_at(Vec2 screen);
    void move_to(Vec2 screen);
    void release();  // where the pointer is
    // Press, `steps` even moves (one event each), release at `to`.
    void drag_between(Vec2 from, Vec2 to, int steps = 10);
    void key(Key k);  // down, then up
    void back() { key(Key::Escape); }

    // Taps, presses and drags on objects go only where a player could: the
    // object must be reachable (above); a drag ends on the picture.
    // False, with the reason in `error`, and nothing pressed otherwise.
    bool tap(const std::string& path, std::string* error = nullptr);
    bool press(const std::string& path, std::string* error = nullptr);
    bool drag(const std::string& path, const std::string& onto_path, int steps = 10, std::string* error = nullptr);
    bool drag_to(const std::string& path, Vec2 screen, int steps = 10, std::string* error = nullptr);
    // With this on, the object must also stand still: the pointer moves to
    // it (one event a frame) until it is reachable at the same point in two
    // frames running, and the press goes down there (the play scripts'
    // taps). Something still moving after `still_wait_frames` is an error.
    bool require_still = false;
    int still_wait_frames = 120;

    Vec2 pointer() const { return pointer_; }
    bool holding() const { return holding_; }
    World& world() const { return world_; }

private:
    void push(InputEvent::Type type, Vec2 at);
    void frames() { step_(frames_per_event < 1 ? 1 : frames_per_event); }
    // Points the pointer at a reachable object (waiting for it to stand
    // still when asked to): its point, or false with the reason.
    bool aim(const std::string& path, Vec2* at, std::string* error);
    // Why a press at p would not reach the object; "" when it would.
    std::string press_reason(const std::string& path, Vec2 p) const;

    World& world_;
    std::function<bool(int)> step_;
    Vec2 pointer_;
    bool holding_ = false;
};

}  // namespace engine
