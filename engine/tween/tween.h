#pragma once
// The fluent tween engine.
//
//   tween::move(tool, slot->position(), 1.0f).ease(Ease::OutBounce).delay(2)
//       .on_complete([this] { Ready_For_Work(); });
//   co_await tween::move_local_y(hand, 20, 0.5f).loops(-1, LoopType::Yoyo);  // (never ends)
//
// How tweens behave:
// - A tween captures its start value when it starts, that is after its delay.
// - Tweens run in the world's tween phase (after routines and delayed calls,
//   before late_update) on scaled frame time; time scale 0 freezes them, unless
//   a tween is set to ignore the time scale (set_update(true)).
// - A tween goes on while its object is hidden; it dies silently (no
//   callbacks) once its object, or the owner given to to()/sequence(), is
//   destroyed.
// - Several tweens on one property all run, in creation order each frame, so
//   the one created last has the final word.
// - on_start fires after the first value of the tween is applied, on_complete
//   after its last one. A callback may start or kill tweens; a tween started
//   from inside the tween phase first moves in the next frame.
// - Loops: loops(n) plays n passes (-1: without end). Restart jumps back to
//   the start value at each pass, Yoyo plays every second pass backwards
//   (an even count ends where it started), Incremental goes on from where the
//   last pass ended. The ease applies to each pass.
// - The default ease of new tweens is OutQuad (set_default_ease changes it);
//   sequences default to Linear over their whole timeline.
// - Handles are small values; a handle whose tween is over (finished or
//   killed) reads inactive and ignores every call.
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };

// Fast: each angle takes the shorter way to its target (never beyond 360).
// FastBeyond360: each angle goes the full difference, (0, 0, -720) turns twice.
// LocalAxisAdd: the given angles are added to the rotation about the object's
// own axes.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

void set_default_ease(Ease e);
Ease default_ease();

class Handle {
public:
    Handle() = default;
    explicit Handle(uint64_t id) : id_(id) {}

    Handle ease(Ease e) const;
    Handle delay(float seconds) const;
    Handle loops(int count, LoopType type = LoopType::Restart) const;
    Handle on_start(std::function<void()> fn) const;
    Handle on_complete(std::function<void()> fn) const;
    // true: runs on real frame time, also at time scale 0.
    Handle set_update(bool ignore_time_scale) const;
    // Stops the tween; with complete, it first jumps to its end value (the
    // end of its last pass, or of the current pass when it loops without
    // end) and fires on_complete.
    void kill(bool complete = false) const;
    // Created and neither finished nor killed (also while waiting out its delay).
    bool is_active() const;

    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Handle&) const = default;

private:
    uint64_t id_ = 0;
};

// Waits until the tween is over (finished or killed); from a routine:
// `co_await handle;`
detail::WaitAwaiter operator co_await(Handle h);

class Sequence {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : h_(id) {}

    // Adds the tween after everything added so far. The tween then belongs to
    // the sequence: it runs only as part of it, on the sequence's clock. Give
    // a tween its delay and loops before adding it (its length is taken then);
    // endless loops count as one pass inside a sequence.
    Sequence append(Handle h) const;
    // Adds the tween at the same time as the one appended last.
    Sequence join(Handle h) const;
    Sequence append_interval(float seconds) const;
    Sequence append_callback(std::function<void()> fn) const;
    Sequence insert(float at, Handle h) const;
    Sequence insert_callback(float at, std::function<void()> fn) const;

    Sequence ease(Ease e) const;
    Sequence delay(float seconds) const;
    Sequence loops(int count, LoopType type = LoopType::Restart) const;
    Sequence on_start(std::function<void()> fn) const;
    Sequence on_complete(std::function<void()> fn) const;
    Sequence set_update(bool ignore_time_scale) const;
    void kill(bool complete = false) const { h_.kill(complete); }
    bool is_active() const { return h_.is_active(); }
    // Length of one pass, delay excluded.
    float duration() const;

    Handle handle() const { return h_; }
    operator Handle() const { return h_; }

private:
    Handle h_;
};

detail::WaitAwaiter operator co_await(Sequence s);

// ---- object tweens. A null target gives an empty handle (nothing happens).
Handle move(Object* o, Vec3 to, float dur);        // world position
Handle move_local(Object* o, Vec3 to, float dur);  // local position
Handle move_x(Object* o, float to, float dur);     // one world axis
Handle move_y(Object* o, float to, float dur);
Handle move_z(Object* o, float to, float dur);
Handle move_local_x(Object* o, float to, float dur);
Handle move_local_y(Object* o, float to, float dur);
Handle move_local_z(Object* o, float to, float dur);
Handle anchor_pos(RectTransform* rt, Vec2 to, float dur);
// Moves to `to` (world) in `count` hops of `height` above the straight line.
Handle jump(Object* o, Vec3 to, float height, int count, float dur);
Handle rotate(Object* o, Vec3 euler, float dur, RotateMode mode = RotateMode::Fast);        // world
Handle rotate_local(Object* o, Vec3 euler, float dur, RotateMode mode = RotateMode::Fast);  // local
// Swings the local rotation by `punch` and back: `vibrato` swings that die
// away; elasticity 0..1 is how far each swing goes past the start the other
// way. Ends exactly at the start rotation.
Handle punch_rotation(Object* o, Vec3 punch, float dur, int vibrato = 10, float elasticity = 1);
Handle scale(Object* o, Vec3 to, float dur);  // local scale
Handle scale(Object* o, float to, float dur);

// A tween of any float: get() is read when the tween starts, set() each frame.
// With an owner it dies silently with it.
Handle to(std::function<float()> get, std::function<void(float)> set, float to, float dur,
          Trackable* owner = nullptr);
Handle to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float dur,
          Trackable* owner = nullptr);
Handle to(std::function<Color()> get, std::function<void(Color)> set, Color to, float dur,
          Trackable* owner = nullptr);

Sequence sequence(Trackable* owner = nullptr);

// Kills every tween and sequence started on the object (its own tweens, not
// its children's). Returns how many.
int kill(Object* target, bool complete = false);
// Tweens currently alive in the current world (also those inside sequences).
int active_count();

namespace detail {
// Marks a tween with a kind, and kills the live tweens of that kind on an
// object (the hash-table engine's replacement rule).
void set_kind(Handle h, int kind);
int kill_kind(Object* target, int kind);
}  // namespace detail

}  // namespace engine::tween
