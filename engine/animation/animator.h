#pragma once
// Animator: named states, each with a clip (keyframes and events), and
// transitions between them driven by bool, int, float and trigger
// parameters.
//
// Scene data (every key but "states" may be left out):
//
//   {"type": "Animator",
//    "default_state": "Idle",                      // else the first state
//    "parameters": {"Pressed": "bool", "Taps": "int", "Speed": "float", "Go": "trigger"},
//    "states": [
//      {"name": "Idle", "loop": true, "length": 1, "speed": 1,
//       "position": [[0, [0, 0, 0]], [0.5, [0, 10, 0]]],   // local position keys [time, value]
//       "rotation": [[0, [0, 0, 0]], [1, [0, 0, 90]]],     // local Euler angles, degrees
//       "scale":    [[0, [1, 1, 1]], [1, [1.2, 1.2, 1]]],
//       "color":    [[0, [1, 1, 1, 1]], [1, "#ffffff00"]], // SpriteRenderer or a ColorTarget
//       "sprite":   [[0, "egg_0"], [0.5, "egg_1"]],        // SpriteRenderer or a SpriteTarget
//       "active":   [[0, true], [0.9, false]],
//       "tracks":   [{"path": "Hint/Arrow", "scale": [[0, [1, 1, 1]]]}], // keys on a child
//       "events":   [[0.5, "Pop"], [1, "SetCount", 3]]}],   // [time, method(, argument)]
//    "transitions": [
//      {"from": "Idle", "to": "Pop", "when": [["Go"]]},            // trigger (or bool) set
//      {"from": "any", "to": "Shine", "when": [["Pressed", true]]},// bool equals
//      {"from": "Pop", "to": "Idle", "exit_time": true},            // after the clip's end
//      {"from": "Idle", "to": "Busy", "when": [["Taps", ">", 2]]}]} // int/float ==, !=, >, <
//
// Keys between two times are interpolated linearly (sprites and active
// switch at each key). A clip's length is "length", or else its last key
// or event time. Events call the method by name on every component of the
// animator's object (send_message) when the clip passes their time, on
// every loop. Transitions are tested once per update after the clip
// advances, "any" ones first; a trigger is used up by the transition it
// fires. Setting a parameter the scene data does not declare is a warning
// naming it, and sets nothing (get_bool reads it as false). The names code
// sets or plays are declared as engine::ParameterName / engine::StateName
// (engine/core/supply.h), and the scene check finds each in the scene.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Implemented by components whose colour or sprite an animation may key
// (the UI image does); a SpriteRenderer is keyed directly.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual void set_animated_color(Color c) = 0;
};
class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual void set_animated_sprite(const std::string& sprite) = 0;
};

enum class AnimProperty { Position, Rotation, Scale, Color, Sprite, Active };

struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    std::string text;
    bool flag = false;
};

struct AnimTrack {
    std::string path;  // below the animator's object; empty for the object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

struct AnimatorState {
    std::string name;
    bool loop = false;
    float length = 0;
    float speed = 1;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    float clip_length() const;
};

struct AnimCondition {
    enum class Op { Set, Equals, NotEquals, Greater, Less };
    std::string parameter;
    Op op = Op::Set;
    float value = 1;  // bools as 0 and 1
};

struct AnimatorTransition {
    std::string from;  // a state name, or "any"
    std::string to;
    std::vector<AnimCondition> conditions;
    bool exit_time = false;
};

enum class AnimParamType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    AnimParamType type = AnimParamType::Bool;
    float value = 0;  // bools and triggers as 0 and 1
};

struct AnimatorParameters {
    std::map<std::string, AnimatorParameter, std::less<>> declared;
};

template <>
struct FieldTraits<AnimatorState> {
    static void load(AnimatorState& f, const DataValue& v, LoadContext&);
    static void copy(AnimatorState& d, const AnimatorState& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<AnimatorTransition> {
    static void load(AnimatorTransition& f, const DataValue& v, LoadContext&);
    static void copy(AnimatorTransition& d, const AnimatorTransition& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<AnimatorParameters> {
    static void load(AnimatorParameters& f, const DataValue& v, LoadContext&);
    static void copy(AnimatorParameters& d, const AnimatorParameters& s, const CloneMap&) { d = s; }
};

class Animator : public Component {
public:
    std::string default_state;
    AnimatorParameters parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    float speed = 1;

    static void reflect(Reflect<Animator>& r);
    // Each clip event calls its method on every component of this object.
    void scene_bindings(std::vector<BoundCall>& out) const override;

    void set_bool(std::string_view name, bool v);
    bool get_bool(std::string_view name) const;
    void set_integer(std::string_view name, int v);
    int get_integer(std::string_view name) const;
    void set_float(std::string_view name, float v);
    float get_float(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool has_parameter(std::string_view name) const;  // declared in scene data
    bool has_state(std::string_view name) const { return find_state(name) != nullptr; }
    // The scene check: a parameter this animator declares, a state it holds.
    bool declares(SupplyKind kind, std::string_view name) const override;

    // Enters the state from its start; an unknown name is a warning and
    // nothing changes.
    void play(std::string_view state);
    // Back to the default state with the declared parameters at their
    // defaults and undeclared ones forgotten.
    void rebind();
    const std::string& current_state() const;
    bool is_in_state(std::string_view state) const { return current_state() == state; }
    // Seconds since the current state was entered (scaled by speed).
    float state_time() const { return time_; }
    float normalized_time() const;

    void awake() override;
    void update() override;

private:
    // Name-callable forms (scene events, messages).
    void play_by_name(std::string state) { play(state); }
    void set_trigger_by_name(std::string name) { set_trigger(name); }

    const AnimatorState* find_state(std::string_view name) const;
    void enter(int index);
    void advance(float dt);
    void sample(float t);
    void fire_events(float from, float to);
    bool conditions_hold(const AnimatorTransition& t) const;
    void try_transitions();
    float param(std::string_view name) const;
    // The declared parameter's value to set; nullptr (after a warning) when
    // the scene data does not declare it.
    AnimatorParameter* settable(std::string_view name, const char* as);

    std::map<std::string, AnimatorParameter, std::less<>> values_;
    int current_ = -1;
    float time_ = 0;
    float last_event_time_ = -1;
};

}  // namespace engine
