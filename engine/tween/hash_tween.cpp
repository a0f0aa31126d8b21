/*
 * Builds move, scale and rotate tweens from a table of named arguments. Each is a plain float
 * tween from 0 to 1: its getter, run when the tween starts, records the object's start value and
 * works out the end, and its setter places the object between the two. One helper then applies the
 * settings common to all three and ends the earlier tween of the same kind on that object.
 */
#include "engine/tween/hash_tween.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace {

enum Kind { kMove = 101, kScale = 102, kRotate = 103 };

const TweenValue* find(const TweenArgs& a, std::string_view key) {
    auto it = a.find(key);
    return it == a.end() ? nullptr : &it->second;
}

// A bool counts as 1 or 0; a string, vector or object counts as absent, so the caller's default
// applies.
std::optional<float> get_float(const TweenArgs& a, std::string_view key) {
    const TweenValue* v = find(a, key);
    if (!v) return std::nullopt;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
    return std::nullopt;
}

bool get_bool(const TweenArgs& a, std::string_view key) {
    const TweenValue* v = find(a, key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* f = std::get_if<float>(v)) return *f != 0;
    // Only the exact text "true" counts; "True" or "1" is false.
    if (auto* s = std::get_if<std::string>(v)) return *s == "true";
    return false;
}

std::string get_string(const TweenArgs& a, std::string_view key) {
    const TweenValue* v = find(a, key);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return {};
}

Object* get_object(const TweenArgs& a, std::string_view key) {
    const TweenValue* v = find(a, key);
    if (auto* o = v ? std::get_if<Object*>(v) : nullptr) return *o;
    return nullptr;
}

// A Vec3 value, or the chosen value of an object given in its place.
template <class F>
std::optional<Vec3> get_vec(const TweenArgs& a, std::string_view key, F&& of_object) {
    const TweenValue* v = find(a, key);
    if (!v) return std::nullopt;
    if (auto* p = std::get_if<Vec3>(v)) return *p;
    if (auto* o = std::get_if<Object*>(v)) {
        // A null object falls through to nullopt, as if the key had not been given.
        if (*o) return of_object(*o);
    }
    return std::nullopt;
}

MethodArg to_method_arg(const TweenValue* v) {
    if (!v) return {};
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* o = std::get_if<Object*>(v)) return *o;
    return {};
}

// Target = `base` with the axes named in the table replaced.
Vec3 with_axes(Vec3 base, const TweenArgs& a) {
    if (auto x = get_float(a, "x")) base.x = *x;
    if (auto y = get_float(a, "y")) base.y = *y;
    if (auto z = get_float(a, "z")) base.z = *z;
    return base;
}

// Common settings: ease, delay, loops, completion by method name, and the
// one-per-kind rule.
tween::Handle finish(Object* o, tween::Handle h, Kind kind, const TweenArgs& a) {
    if (!h) return h;
    // The new tween is already registered on the object, still with kind 0. Killing before it gets
    // its kind spares it; the other way round it would be killed too. The old tween ends now, even
    // if the new one has a delay.
    tween::detail::kill_kind(o, kind);
    tween::detail::set_kind(h, kind);
    tween::Ease ease = HashTween::kDefaultEase;
    std::string ease_name = get_string(a, "easetype");
    if (!ease_name.empty()) {
        if (auto e = tween::ease_from_name(ease_name)) ease = *e;
        else Log::warning("Unknown ease type \"" + ease_name + "\"; using easeOutExpo.");
    }
    // Set even when no name was given, since a new tween carries the engine-wide default ease.
    h.ease(ease);
    if (auto d = get_float(a, "delay")) h.delay(*d);
    std::string loop = get_string(a, "looptype");
    if (loop == "loop") h.loops(-1, tween::LoopType::Restart);
    else if (loop == "pingPong" || loop == "pingpong") h.loops(-1, tween::LoopType::Yoyo);
    std::string method = get_string(a, "oncomplete");
    if (!method.empty()) {
        // The Ref lets the callback notice that its target is gone by then and skip the call.
        Ref<Object> target(get_object(a, "oncompletetarget") ? get_object(a, "oncompletetarget") : o);
        MethodArg arg = to_method_arg(find(a, "oncompleteparams"));
        h.on_complete([target, method, arg] {
            if (Object* t = target.get()) t->send_message(method, arg);
        });
    }
    return h;
}

float duration_of(const TweenArgs& a) { return get_float(a, "time").value_or(1.0f); }

// The single-axis targets ("x", "y", "z") among the arguments.
TweenArgs axes_of(const TweenArgs& a) {
    // A copy for the getter to keep, as the tween starts after this call has returned.
    TweenArgs axes;
    for (const char* k : {"x", "y", "z"})
        if (auto v = find(a, k)) axes[k] = *v;
    return axes;
}

}  // namespace

tween::Handle HashTween::move_to(Object* o, const TweenArgs& a) {
    if (!o) return {};
    bool local = get_bool(a, "islocal");
    // The target is worked out when the tween starts, from the values then.
    std::optional<Vec3> given = get_vec(a, "position", [local](Object* other) {
        // Another object's position is read here, at the call; if it moves later, the target
        // stays.
        return local ? other->local_position() : other->position();
    });
    struct State {
        Vec3 from, to;
    };
    // Shared by both closures: the getter fills it at the start, the setter reads it at each step.
    auto st = std::make_shared<State>();
    const TweenArgs axes = axes_of(a);
    auto get = [o, st, local, given, axes]() -> float {
        st->from = local ? o->local_position() : o->position();
        // With only x = 5 given and a start of (1, 2, 0), the end is (5, 2, 0).
        st->to = with_axes(given ? *given : st->from, axes);
        return 0.0f;
    };
    auto set = [o, st, local](float p) {
        // The whole vector is written at each step, so an axis not named is held at its start
        // value.
        Vec3 v = lerp(st->from, st->to, p);
        if (local) o->set_local_position(v);
        else o->set_position(v);
    };
    // Passing o as owner ends the tween when the object dies, so the raw pointer in the closures
    // is not used after that.
    return finish(o, tween::to(get, set, 1.0f, duration_of(a), o), kMove, a);
}

// Works on the local scale whatever "islocal" says.
tween::Handle HashTween::scale_to(Object* o, const TweenArgs& a) {
    if (!o) return {};
    std::optional<Vec3> given = get_vec(a, "scale", [](Object* other) { return other->local_scale(); });
    struct State {
        Vec3 from, to;
    };
    auto st = std::make_shared<State>();
    const TweenArgs axes = axes_of(a);
    auto get = [o, st, given, axes]() -> float {
        st->from = o->local_scale();
        st->to = with_axes(given ? *given : st->from, axes);
        return 0.0f;
    };
    auto set = [o, st](float p) { o->set_local_scale(lerp(st->from, st->to, p)); };
    return finish(o, tween::to(get, set, 1.0f, duration_of(a), o), kScale, a);
}

tween::Handle HashTween::rotate_to(Object* o, const TweenArgs& a) {
    if (!o) return {};
    bool local = get_bool(a, "islocal");
    std::optional<Vec3> given = get_vec(a, "rotation", [](Object* other) { return other->euler_angles(); });
    struct State {
        Vec3 from, delta;
    };
    auto st = std::make_shared<State>();
    const TweenArgs axes = axes_of(a);
    auto get = [o, st, local, given, axes]() -> float {
        st->from = local ? o->local_euler_angles() : o->euler_angles();
        Vec3 to = with_axes(given ? *given : st->from, axes);
        auto shortest = [](float d) {
            // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340 and
            // becomes -20. Whole turns vanish, so an end 360 degrees away gives no motion.
            d = wrap_degrees(d);
            return d > 180.0f ? d - 360.0f : d;
        };
        st->delta = {shortest(to.x - st->from.x), shortest(to.y - st->from.y), shortest(to.z - st->from.z)};
        return 0.0f;
    };
    auto set = [o, st, local](float p) {
        // May leave the 0 to 360 range: 350 + 20 ends at 370, the same angle as 10.
        Vec3 e = st->from + st->delta * p;
        if (local) o->set_local_euler_angles(e);
        else o->set_euler_angles(e);
    };
    return finish(o, tween::to(get, set, 1.0f, duration_of(a), o), kRotate, a);
}

void HashTween::stop(Object* o) {
    // Tweens of other kinds on the object, such as those made directly with kind 0, go on.
    for (int k : {kMove, kScale, kRotate}) tween::detail::kill_kind(o, k);
}

}  // namespace engine
