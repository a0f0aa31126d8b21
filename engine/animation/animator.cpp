/*
 * Plays keyframed states on an object and its children, and moves between them by parameters. The
 * loaders at the top turn scene data into states, transitions and declared parameters; the rest
 * runs them. Each update advances the clock of the current state, sends the events passed on the
 * way, writes the sampled pose to the target objects, and then looks for one transition to take.
 * Every change of state goes through enter(), which restarts the clock. Parameter values of all
 * types are kept as floats in values_, apart from their declarations, so rebind() can restore
 * them.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <cstdio>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

COOKERY_COMPONENT(Animator);

// ---------------------------------------------------------------- data

namespace {

// The Vec3 and Color loaders take a context, but a key's value names no scene object, so every
// lookup through this one gives null.
struct NullContext : LoadContext {
    Object* resolve_object(const std::string&) override { return nullptr; }
};

const std::pair<const char*, AnimProperty> kProperties[] = {
    {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation}, {"scale", AnimProperty::Scale},
    {"color", AnimProperty::Color},       {"sprite", AnimProperty::Sprite},     {"active", AnimProperty::Active},
};

// Fills just the part of the key its property uses: v for vectors and colours, text for a sprite,
// flag for active. The other parts keep their defaults. Anything but a two-element array is
// refused.
AnimKey load_key(const DataValue& k, AnimProperty p) {
    if (!k.is_array() || k.size() != 2) throw DataError("a key is [time, value]");
    AnimKey key;
    key.time = k.at(0).as_float();
    DataValue v = k.at(1);
    NullContext ctx;
    switch (p) {
        case AnimProperty::Position:
        case AnimProperty::Rotation:
        case AnimProperty::Scale: {
            Vec3 x;
            FieldTraits<Vec3>::load(x, v, ctx);
            key.v[0] = x.x, key.v[1] = x.y, key.v[2] = x.z;
            break;
        }
        case AnimProperty::Color: {
            Color c;
            FieldTraits<Color>::load(c, v, ctx);
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            break;
        }
        case AnimProperty::Sprite: key.text = v.as_string(); break;
        case AnimProperty::Active: key.flag = v.as_bool(); break;
    }
    return key;
}

// Adds one track for each known property found in the data, all with the same path. The caller may
// pass a list that already has tracks, since this one only appends.
void load_tracks(const DataValue& v, const std::string& path, std::vector<AnimTrack>& out) {
    for (auto& [name, prop] : kProperties) {
        if (!v.has(name)) continue;
        DataValue keys = v.get(name);
        if (!keys.is_array()) throw DataError(std::string(name) + ": expected an array of [time, value] keys");
        AnimTrack t;
        t.path = path;
        t.property = prop;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            try {
                t.keys.push_back(load_key(keys.at(i), prop));
            } catch (const DataError& e) {
                // The property and key index are put before the message, so the third bad key of a
                // position track reads "position[2]: a key is [time, value]".
                throw DataError(std::string(name) + "[" + std::to_string(i) + "]: " + e.what());
            }
        }
        // sample() walks the keys forward and relies on ascending times. The sort is stable so
        // that keys of equal time keep their file order: with A and then B both at 1.0, the value
        // blends towards A before 1.0 and jumps to B at 1.0.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        out.push_back(std::move(t));
    }
}

MethodArg load_arg(const DataValue& v) {
    if (v.is_bool()) return v.as_bool();
    if (v.is_string()) return v.as_string();
    if (v.is_number()) {
        // The written form of the number decides the type a handler receives: 1.5 goes out as a
        // float, 2 as an int.
        std::string text = v.dump();
        if (text.find_first_of(".eE") != std::string::npos) return v.as_float();
        return v.as_int();
    }
    throw DataError("an event argument is a number, a string or a bool");
}

}  // namespace

void FieldTraits<AnimatorState>::load(AnimatorState& s, const DataValue& v, LoadContext&) {
    if (!v.is_object()) throw DataError("a state is an object");
    s = {};
    s.name = v.get("name").as_string();
    if (v.has("loop")) s.loop = v.get("loop").as_bool();
    if (v.has("length")) s.length = v.get("length").as_float();
    if (v.has("speed")) s.speed = v.get("speed").as_float();
    // Properties written directly on the state get an empty path, which sample() takes as the
    // animator's own object. Entries under "tracks" may name another object by path, and without
    // one they fall back to the animator's own as well.
    load_tracks(v, "", s.tracks);
    if (v.has("tracks")) {
        DataValue ts = v.get("tracks");
        if (!ts.is_array()) throw DataError("tracks: expected an array");
        for (std::size_t i = 0; i < ts.size(); ++i)
            load_tracks(ts.at(i), ts.at(i).has("path") ? ts.at(i).get("path").as_string() : "", s.tracks);
    }
    if (v.has("events")) {
        DataValue es = v.get("events");
        if (!es.is_array()) throw DataError("events: expected an array");
        for (std::size_t i = 0; i < es.size(); ++i) {
            DataValue e = es.at(i);
            if (!e.is_array() || e.size() < 2) throw DataError("events[" + std::to_string(i) + "]: expected [time, method]");
            AnimEvent ev;
            ev.time = e.at(0).as_float();
            ev.method = e.at(1).as_string();
            if (e.size() > 2) ev.arg = load_arg(e.at(2));
            // Events stay in file order, unlike keys, and fire_events() goes through them in that
            // order within a cycle.
            s.events.push_back(std::move(ev));
        }
    }
}

void FieldTraits<AnimatorTransition>::load(AnimatorTransition& t, const DataValue& v, LoadContext&) {
    if (!v.is_object()) throw DataError("a transition is an object");
    t = {};
    // A transition without "from" can start in any state. Without "when" it has no conditions, so
    // it needs exit_time to be taken at all.
    t.from = v.has("from") ? v.get("from").as_string() : "any";
    t.to = v.get("to").as_string();
    if (v.has("exit_time")) t.exit_time = v.get("exit_time").as_bool();
    if (!v.has("when")) return;
    DataValue w = v.get("when");
    if (!w.is_array()) throw DataError("when: expected an array of conditions");
    for (std::size_t i = 0; i < w.size(); ++i) {
        DataValue c = w.at(i);
        if (!c.is_array() || c.size() < 1 || c.size() > 3)
            throw DataError("when[" + std::to_string(i) + "]: expected [name], [name, value] or [name, op, value]");
        // A condition with just a name keeps the default operator and value of AnimCondition; the
        // two longer forms overwrite them.
        AnimCondition cond;
        cond.parameter = c.at(0).as_string();
        if (c.size() == 2) {
            cond.op = AnimCondition::Op::Equals;
            DataValue x = c.at(1);
            // A bool becomes 1 or 0 because parameters are compared as floats: ["ready", true]
            // holds when the value of ready is 1.
            cond.value = x.is_bool() ? (x.as_bool() ? 1.0f : 0.0f) : x.as_float();
        } else if (c.size() == 3) {
            std::string op = c.at(1).as_string();
            if (op == "==") cond.op = AnimCondition::Op::Equals;
            else if (op == "!=") cond.op = AnimCondition::Op::NotEquals;
            else if (op == ">") cond.op = AnimCondition::Op::Greater;
            else if (op == "<") cond.op = AnimCondition::Op::Less;
            else throw DataError("when[" + std::to_string(i) + "]: unknown operator " + op);
            DataValue x = c.at(2);
            cond.value = x.is_bool() ? (x.as_bool() ? 1.0f : 0.0f) : x.as_float();
        }
        t.conditions.push_back(std::move(cond));
    }
}

void FieldTraits<AnimatorParameters>::load(AnimatorParameters& p, const DataValue& v, LoadContext&) {
    if (!v.is_object()) throw DataError("parameters: expected {\"name\": \"bool|int|float|trigger\"}");
    // A reload replaces the earlier declarations instead of adding to them. The data gives only a
    // type for each name, so the starting value is the default of AnimatorParameter.
    p.declared.clear();
    for (const std::string& name : v.keys()) {
        std::string type = v.get(name).as_string();
        AnimatorParameter a;
        if (type == "bool") a.type = AnimParamType::Bool;
        else if (type == "int") a.type = AnimParamType::Int;
        else if (type == "float") a.type = AnimParamType::Float;
        else if (type == "trigger") a.type = AnimParamType::Trigger;
        else throw DataError(name + ": unknown parameter type " + type);
        p.declared[name] = a;
    }
}

// An explicit positive length wins. Otherwise the clip lasts to its latest key or event: keys up
// to 0.5 and an event at 0.8 give 0.8, so the event is still reached. A state with neither has
// length 0.
float AnimatorState::clip_length() const {
    if (length > 0) return length;
    float l = 0;
    for (auto& t : tracks)
        for (auto& k : t.keys) l = std::max(l, k.time);
    for (auto& e : events) l = std::max(l, e.time);
    return l;
}

// ---------------------------------------------------------------- animator

void Animator::reflect(Reflect<Animator>& r) {
    // The quoted strings are the registered names and are independent of the C++ ones: "Play"
    // leads to play_by_name. Changing a string changes the name that data and calls have to use.
    r.field("default_state", &Animator::default_state)
        .field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::play_by_name)
        .method("Rebind", &Animator::rebind)
        .method("SetTrigger", &Animator::set_trigger_by_name);
}

void Animator::awake() {
    values_ = parameters.declared;
    // A state entered before this point is kept. Otherwise the default state starts, or the first
    // one if default_state names none.
    if (current_ < 0 && !states.empty()) {
        const AnimatorState* s = find_state(default_state);
        enter(s ? static_cast<int>(s - states.data()) : 0);
    }
}

// Shared by the setters. It gives the live value of a declared parameter, first copying the
// declaration into values_ if no entry exists yet. An undeclared name logs a warning and gives
// null, and the setter then changes nothing.
AnimatorParameter* Animator::settable(std::string_view name, const char* as) {
    auto declared = parameters.declared.find(name);
    if (declared != parameters.declared.end()) return &values_.try_emplace(declared->first, declared->second).first->second;
    Log::warning("Animator on " + (object() ? object()->path() : std::string()) + ": no parameter \"" +
                 std::string(name) + "\" to set as " + as + " (its scene data declares none of that name)");
    return nullptr;
}

void Animator::set_bool(std::string_view name, bool v) {
    if (auto* p = settable(name, "a bool")) p->value = v ? 1.0f : 0.0f;
}
bool Animator::get_bool(std::string_view name) const { return param(name) != 0; }
void Animator::set_integer(std::string_view name, int v) {
    // The int is stored as a float, so values beyond 16,777,216 may be rounded; get_integer()
    // rounds to the nearest int on the way back.
    if (auto* p = settable(name, "an int")) p->value = static_cast<float>(v);
}
int Animator::get_integer(std::string_view name) const { return static_cast<int>(std::lround(param(name))); }
void Animator::set_float(std::string_view name, float v) {
    if (auto* p = settable(name, "a float")) p->value = v;
}
float Animator::get_float(std::string_view name) const { return param(name); }
void Animator::set_trigger(std::string_view name) {
    if (auto* p = settable(name, "a trigger")) p->value = 1;
}
// Sets the value to 0 whatever the parameter's type, and ignores an unknown name without a
// warning.
void Animator::reset_trigger(std::string_view name) {
    auto it = values_.find(name);
    if (it != values_.end()) it->second.value = 0;
}
bool Animator::has_parameter(std::string_view name) const { return parameters.declared.count(name) != 0; }

bool Animator::declares(SupplyKind kind, std::string_view name) const {
    if (kind == SupplyKind::Parameter) return has_parameter(name);
    if (kind == SupplyKind::State) return has_state(name);
    return false;
}

// An unknown name reads as 0, so in conditions it behaves like a false bool or a trigger that is
// not set.
float Animator::param(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second.value;
}

// The first state of that name wins. The pointer leads into the states vector, which lets callers
// subtract data() to get an index, and it lasts only as long as the vector is not changed.
const AnimatorState* Animator::find_state(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::current_state() const {
    // The result is a reference, so the empty name for "no state" must outlive the call.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

// Counts whole cycles too, since time_ is not wrapped: 2.5 s into a 1 s clip gives 2.5. A clip of
// length 0 counts as finished and gives 1.
float Animator::normalized_time() const {
    if (current_ < 0) return 0;
    float l = states[current_].clip_length();
    return l > 0 ? time_ / l : 1;
}

void Animator::play(std::string_view state) {
    const AnimatorState* s = find_state(state);
    if (!s) {
        Log::warning("Animator on " + (object() ? object()->name() : std::string()) + ": no state " +
                     std::string(state));
        return;
    }
    enter(static_cast<int>(s - states.data()));
}

void Animator::rebind() {
    values_ = parameters.declared;
    // Unlike awake(), this drops the current state, so the default one starts again even if
    // another was playing.
    current_ = -1;
    if (!states.empty()) {
        const AnimatorState* s = find_state(default_state);
        enter(s ? static_cast<int>(s - states.data()) : 0);
    }
}

void Animator::enter(int index) {
    current_ = index;
    time_ = 0;
    // Below zero, because fire_events() leaves out its lower bound: an event at time 0 can then
    // fire on the next update.
    last_event_time_ = -1;
    // The first pose is written at once, so the object does not show the old state's pose until
    // the next update.
    if (object() && enabled()) sample(0);
}

void Animator::update() {
    if (current_ < 0) return;
    // The two speeds multiply: 2 on the animator and 0.5 on the state play at normal pace.
    // Transitions come after the advance, so they see parameters that event handlers have just
    // set.
    advance(world().delta_time() * speed * states[current_].speed);
    try_transitions();
}

void Animator::advance(float dt) {
    const AnimatorState& s = states[current_];
    float len = s.clip_length();
    float from = last_event_time_;
    time_ += dt;
    // A clip that does not loop stops its event window at its end. From then on both bounds equal
    // the length, so the last events are not sent again, while time_ itself runs on.
    float to = (!s.loop && time_ > len) ? len : time_;
    int keep = current_;
    fire_events(from, to);
    if (current_ != keep || is_destroyed() || !object()) return;  // an event moved the animator on
    last_event_time_ = to;
    // Only the sampling time is wrapped: at 2.3 s a looping 1 s clip shows its pose at 0.3 s, and
    // one that does not loop holds its end.
    float t = s.loop && len > 0 ? std::fmod(time_, len) : std::min(time_, len);
    sample(t);
}

// Lists every event of every state as a call on this object, without playing anything. The text
// carries the time and state, as in "the event at 0.5 s of state Open".
void Animator::scene_bindings(std::vector<BoundCall>& out) const {
    for (const AnimatorState& s : states)
        for (const AnimEvent& e : s.events) {
            char at[32];
            std::snprintf(at, sizeof at, "%g", e.time);
            out.push_back({"the event at " + std::string(at) + " s of state " + s.name, object(), "", e.method, e.arg,
                           ArgKind::None});
        }
}

// Sends the events in the window after from, up to and including to, so one that falls exactly on
// a frame boundary fires once. Both times are unwrapped; a looping clip shifts its events by whole
// cycles. For a 1 s clip with an event at 0.2, the window 0.9 to 1.3 covers cycles 0 and 1 and
// sends the event at 1.2.
void Animator::fire_events(float from, float to) {
    const AnimatorState& s = states[current_];
    if (s.events.empty() || to <= from) return;
    float len = s.clip_length();
    // Copies, so that a handler may change the states.
    std::vector<AnimEvent> events = s.events;
    int cycles_from = 0, cycles_to = 0;
    if (s.loop && len > 0) {
        cycles_from = std::max(0, static_cast<int>(std::floor(from / len)));
        cycles_to = static_cast<int>(std::floor(to / len));
        // Bounds the work when a very short clip meets a long step. A 0.01 s clip advanced from 0
        // to 1 s stops at cycle 64 instead of 100, and events of later cycles in that step are
        // dropped.
        cycles_to = std::min(cycles_to, cycles_from + 64);
    }
    Ref<Animator> self(this);
    int state = current_;
    for (int k = cycles_from; k <= cycles_to; ++k)
        for (auto& e : events) {
            float at = e.time + k * len;
            if (at > from && at <= to) {
                object()->send_message(e.method, e.arg);
                // A handler may destroy the animator or switch its state; the remaining events
                // belong to the state that was left, so they are not sent.
                if (!self || current_ != state) return;
            }
        }
}

void Animator::sample(float t) {
    const AnimatorState& s = states[current_];
    for (auto& track : s.tracks) {
        if (track.keys.empty()) continue;
        // The path is looked up on each sample, so a child that appears later is picked up, and
        // one that is missing just skips its track.
        Object* target = track.path.empty() ? object() : object()->find(track.path);
        if (!target) continue;
        // The keys around t.
        std::size_t i = 0;
        while (i + 1 < track.keys.size() && track.keys[i + 1].time <= t) ++i;
        const AnimKey& a = track.keys[i];
        // On the last key both ends are the same key, so its value holds after the end.
        const AnimKey& b = i + 1 < track.keys.size() ? track.keys[i + 1] : a;
        // The share of the way between the keys: with keys at 1 and 3, time 1.5 gives 0.25. Keys
        // of equal time give 0, which avoids a division by zero, and before the first key its
        // value holds.
        float u = (b.time > a.time && t > a.time) ? std::min(1.0f, (t - a.time) / (b.time - a.time)) : 0;
        if (t < a.time) u = 0;
        float v[4];
        for (int c = 0; c < 4; ++c) v[c] = lerp(a.v[c], b.v[c], u);
        switch (track.property) {
            case AnimProperty::Position: target->set_local_position({v[0], v[1], v[2]}); break;
            case AnimProperty::Rotation: target->set_local_euler_angles({v[0], v[1], v[2]}); break;
            case AnimProperty::Scale: target->set_local_scale({v[0], v[1], v[2]}); break;
            case AnimProperty::Color: {
                Color c{v[0], v[1], v[2], v[3]};
                if (auto* sr = target->get_component<SpriteRenderer>()) sr->color = c;
                for (auto* ct : target->get_components<ColorTarget>()) ct->set_animated_color(c);
                break;
            }
            case AnimProperty::Sprite:
                // Sprite and active keys cannot be blended, so the earlier key holds until the
                // next one is reached.
                if (auto* sr = target->get_component<SpriteRenderer>()) sr->sprite = a.text;
                for (auto* st : target->get_components<SpriteTarget>()) st->set_animated_sprite(a.text);
                break;
            case AnimProperty::Active:
                // Sampling repeats every frame, so set_active() is called only when the flag
                // really differs.
                if (target->active_self() != a.flag) target->set_active(a.flag);
                break;
        }
    }
}

bool Animator::conditions_hold(const AnimatorTransition& t) const {
    if (t.exit_time) {
        const AnimatorState& s = states[current_];
        // Uses the unwrapped time, so in a looping state this keeps holding once the first cycle
        // is complete.
        if (time_ < s.clip_length()) return false;
    }
    for (auto& c : t.conditions) {
        float v = param(c.parameter);
        switch (c.op) {
            case AnimCondition::Op::Set:
                if (v == 0) return false;
                break;
            case AnimCondition::Op::Equals:
                // Equality allows a margin of 0.000001, since the values are floats.
                if (std::fabs(v - c.value) > 1e-6f) return false;
                break;
            case AnimCondition::Op::NotEquals:
                if (std::fabs(v - c.value) <= 1e-6f) return false;
                break;
            case AnimCondition::Op::Greater:
                if (!(v > c.value)) return false;
                break;
            case AnimCondition::Op::Less:
                if (!(v < c.value)) return false;
                break;
        }
    }
    // A transition with neither conditions nor exit_time is never taken; otherwise it would fire
    // on every update.
    return !t.conditions.empty() || t.exit_time;
}

void Animator::try_transitions() {
    if (current_ < 0 || is_destroyed()) return;
    const std::string cur = states[current_].name;
    const AnimatorTransition* chosen = nullptr;
    // Transitions from "any" are tried first, then those from the current state. Within a pass the
    // first in list order that holds wins, and at most one is taken per update.
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (auto& t : transitions) {
            bool any = t.from == "any" || t.from.empty();
            if (pass == 0 ? !any : (any || t.from != cur)) continue;
            if (any && t.to == cur) continue;  // "any" never restarts the state it is in
            if (conditions_hold(t)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) return;
    const AnimatorState* to = find_state(chosen->to);
    if (!to) return;
    // Triggers are used up by the transition they fire.
    for (auto& c : chosen->conditions) {
        auto it = values_.find(c.parameter);
        // Bools, ints and floats keep their values. A trigger whose transition was not chosen
        // stays set and can still fire on a later update.
        if (it != values_.end() && it->second.type == AnimParamType::Trigger) it->second.value = 0;
    }
    enter(static_cast<int>(to - states.data()));
}

}  // namespace engine
