#pragma once
// The hash-table tween engine: tweens described by named arguments.
//
//   HashTween::move_to(next, hash("position", next_pos->position(), "time", 1.0f,
//                                 "oncomplete", "Arrived", "oncompletetarget", controller));
//
// Keys (unknown keys are ignored):
//   position          move_to: world position (Vec3, or an Object: its world
//                     position); with "islocal" the local position
//   x, y, z           move_to: one axis of the position (world, or local with
//                     "islocal"); rotate_to: one Euler angle in degrees;
//                     scale_to: one axis of the local scale. They win over
//                     "position" / "rotation" / "scale" for their axis.
//   scale             scale_to: local scale (Vec3, or an Object: its local scale)
//   rotation          rotate_to: Euler angles (Vec3, or an Object: its world angles)
//   islocal           bool (also a float, non-zero is true); rotate_to and
//                     move_to work on the local values then. Default false.
//   time              seconds, default 1
//   delay             seconds, default 0
//   easetype          an ease by name ("easeOutExpo", "linear", "easeInOutBounce"
//                     ...); OutExpo when none or an unknown name is given
//   looptype          "none" (default), "loop" (restart without end) or
//                     "pingPong" (there and back without end)
//   oncomplete        name of a method called through send_message on ...
//   oncompletetarget  ... this object (default: the tweened object)
//   oncompleteparams  its one argument (float, string, bool or object)
//
// Targets not given keep the value the object has when the tween starts (after
// its delay); rotations take the shorter way for each angle. A looping tween
// never completes, so its "oncomplete" never fires.
//
// One tween per kind and object: a new move_to on an object replaces (kills,
// without completion) the move_to still running on it, and likewise for
// scale_to and rotate_to; tweens of different kinds run side by side.
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;

using TweenValue = std::variant<float, Vec3, std::string, Object*, bool>;
using TweenArgs = std::map<std::string, TweenValue, std::less<>>;

namespace detail {
inline TweenValue to_tween_value(const char* s) { return std::string(s); }
inline TweenValue to_tween_value(std::string s) { return s; }
inline TweenValue to_tween_value(Object* o) { return o; }
inline TweenValue to_tween_value(const Ref<Object>& r) { return r.get(); }
inline TweenValue to_tween_value(Vec3 v) { return v; }
inline TweenValue to_tween_value(Vec2 v) { return Vec3(v); }
inline TweenValue to_tween_value(bool b) { return b; }
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>>
TweenValue to_tween_value(N n) {
    return static_cast<float>(n);
}

inline void fill_args(TweenArgs&) {}
template <class V, class... Rest>
void fill_args(TweenArgs& args, std::string key, V&& value, Rest&&... rest) {
    args[std::move(key)] = to_tween_value(std::forward<V>(value));
    fill_args(args, std::forward<Rest>(rest)...);
}
}  // namespace detail

// hash("position", Vec3{1, 2, 0}, "time", 1.0f, "easetype", "easeOutExpo")
template <class... A>
TweenArgs hash(A&&... pairs) {
    static_assert(sizeof...(A) % 2 == 0, "hash() takes key, value pairs");
    TweenArgs args;
    detail::fill_args(args, std::forward<A>(pairs)...);
    return args;
}

class HashTween {
public:
    static tween::Handle move_to(Object* o, const TweenArgs& args);
    static tween::Handle scale_to(Object* o, const TweenArgs& args);
    static tween::Handle rotate_to(Object* o, const TweenArgs& args);
    // Stops every hash-table tween on the object (no completion).
    static void stop(Object* o);
    static constexpr tween::Ease kDefaultEase = tween::Ease::OutExpo;
};

}  // namespace engine
