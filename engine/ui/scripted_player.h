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
    // Whether the object is active and one of its drag handlers (a tool's
    // drag item) is switched on: the game has armed it. A world-space piece
    // is armed when its object drag handler takes a drag (its collider is on),
    // a button armed instead of a tool when it is interactable and code
    // listens to its clicks.
    bool armed(const std::string& path) const;
    // Whether a tap at the object's point (`at`) would reach it now: it is
    // active, its point is on screen, the front-most UI hit there is it or
    // lies inside it, and it is interactable where it is a control. A
    // world-space button pressed by a camera ray would take a press there.
    bool reachable(const std::string& path, Vec2* at = nullptr) const;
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

    // False (and nothing done) when a path names no active object.
    bool tap(const std::string& path, std::string* error = nullptr);
    bool press(const std::string& path, std::string* error = nullptr);
    bool drag(const std::string& path, const std::string& onto_path, int steps = 10, std::string* error = nullptr);
    bool drag_to(const std::string& path, Vec2 screen, int steps = 10, std::string* error = nullptr);

    Vec2 pointer() const { return pointer_; }
    bool holding() const { return holding_; }
    World& world() const { return world_; }

private:
    void push(InputEvent::Type type, Vec2 at);
    void frames() { step_(frames_per_event < 1 ? 1 : frames_per_event); }

    World& world_;
    std::function<bool(int)> step_;
    Vec2 pointer_;
    bool holding_ = false;
};

}  // namespace engine
