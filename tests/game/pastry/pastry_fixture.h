#pragma once
// Small world-space scenes for the pastry components, written as JSON
// snippets: a camera, sprites with 3D colliders (pieces at z 0, 0.2 deep;
// drop triggers just behind them at z 0.1, so a press meets the piece
// first), sounds and particles found by name, and animators.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/engine.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"

namespace cookery::testing::pastry {

// {"name": ..., ...} for one object; `extra` holds further keys
// ("\"tag\": \"shapes\"", "\"active\": false").
std::string obj(const std::string& name, engine::Vec3 pos, std::initializer_list<std::string> components = {},
                std::initializer_list<std::string> children = {}, const std::string& extra = "");
std::string sprite(const std::string& picture = "white", float w = 1, float h = 1, int order = 0, bool on = true);
std::string box(float w = 1, float h = 1, bool trigger = false, bool on = true);
std::string comp(const std::string& type, const std::string& fields = "", bool on = true);
std::string sound(const std::string& clip);
std::string particles();
// An animator whose one state (its default) plays `length` seconds,
// looping or not, raising the events [time, method] given.
std::string animator(const std::string& state, float length, bool loop,
                     std::initializer_list<std::pair<float, std::string>> events = {}, bool on = true,
                     const std::string& more_states = "");
std::string camera();
// A piece at (x, y) that the pointer drags.
std::string draggable(const std::string& name, float x, float y, const std::string& extra = "",
                      std::initializer_list<std::string> more = {});
// A drop trigger at (x, y) carrying a component.
std::string target(const std::string& name, float x, float y, float w, float h, std::initializer_list<std::string> more);
// Objects named N with a sound / a particle system, for scene sounds and particles.
std::string sounds(std::initializer_list<std::string> names);
std::string particle_objects(std::initializer_list<std::string> names);
// The next button and its slide-in target.
std::string next_button(const std::string& target, const std::string& method);
std::string scene(std::initializer_list<std::string> objects);

class PastryTest : public ::testing::Test {
protected:
    PastryTest() : p(h) {}
    void load(const std::string& json, const std::string& name = "Fixture");
    engine::Object* find(const std::string& name) const { return h.find(name); }
    engine::Object* must(const std::string& name) const;
    bool drawn(const std::string& name) const;       // its sprite renderer is on
    bool collider_on(const std::string& name) const;  // its box collider is on
    bool animating(const std::string& name) const;    // its animator is on
    int order(const std::string& name) const;         // its sorting order
    // Plays of the clip (sound objects carry a clip of their own name).
    int plays(const std::string& clip) const;
    int stops(const std::string& clip) const;
    bool particle_playing(const std::string& name) const;
    // Whether the next button has come to its place.
    bool next_in() const;
    // Drags onto a point, slowly (each move one frame).
    void drag_onto(const std::string& piece, const std::string& onto, int steps = 20) { p.drag(piece, onto, steps); }

    Harness h;
    Player p;
};

}  // namespace cookery::testing::pastry
