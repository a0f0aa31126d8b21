#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefetch.h"
#include "engine/core/process_state.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"

namespace engine::tween {
namespace {

constexpr float kEndEpsilon = 1e-5f;

// evaluate(), with OutQuad (the default ease, so that of nearly every tween)
// worked out here without the call: on (0, 1) its curve is
// (-(1 - 0)) * t * (t - 2) + 0, and -1 * t is -t exactly, the product is
// never zero there, so adding +0 changes nothing: the same float to the last
// bit.
float eased(Ease e, float t) {
    if (e == Ease::OutQuad && t > 0 && t < 1) return -t * (t - 2.0f);
    return evaluate(e, t);
}
Ease g_default_ease = Ease::OutQuad;
uint64_t g_next_id = 1;  // never reused, also across worlds

}  // namespace

void set_default_ease(Ease e) { g_default_ease = e; }
COOKERY_PROCESS_STATE([] { g_default_ease = Ease::OutQuad; });
Ease default_ease() { return g_default_ease; }

// ------------------------------------------------------------ tween record

struct SequenceTween;

struct Tween {
    // What every frame reads, first, and a derived tween's own fields just
    // after; the callbacks, seldom read, live apart.
    Tween* parent = nullptr;
    Ref<Trackable> target;
    double position = 0;  // seconds since the tween was created, delay included (double: long loops stay exact)
    // seek_playing serves the times (after the delay) below this: where
    // seek_anew plays the end of the last pass, +inf for endless loops, and
    // -inf before the start or without a duration. Made from started,
    // duration and loops, which change only through start, set_duration
    // and set_loops.
    double within_until = -std::numeric_limits<double>::infinity();
    // delay and duration as the seeks use them (set_delay, set_duration).
    double delay_d = 0, duration_d = 0;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    int applied_pass = -1;  // the last pass a value was applied for
    Ease ease = Ease::OutQuad;
    LoopType loop_type = LoopType::Restart;
    bool bound = false;  // has a target or owner whose death ends it
    bool ignore_time_scale = false;
    bool started = false;
    bool finished = false, killed = false;
    bool backward = false;  // the pass being applied plays backwards (Yoyo)
    // The kinds the frame's pass seeks without the virtual call: a move, and
    // among moves the plainest (OutQuad, passes that restart), played with
    // what those settings leave out (refresh_form keeps it so).
    enum class Form : uint8_t { Other, Move, PlainMove };
    Form form = Form::Other;

    uint64_t id = 0;
    const Object* key = nullptr;  // the object kill(Object*) finds it by
    int kind = 0;
    struct Callbacks {
        std::function<void()> on_start, on_complete;
    };
    std::unique_ptr<Callbacks> callbacks;  // made when the first is given
    Callbacks& calls() {
        if (!callbacks) callbacks = std::make_unique<Callbacks>();
        return *callbacks;
    }

    virtual ~Tween() = default;
    virtual void capture() {}
    // p: eased progress of the current pass; pass: its index.
    virtual void apply(float p, int pass) = 0;

    void set_delay(float d) {
        delay = d;
        delay_d = d;
    }
    void set_duration(float d) {
        duration = d;
        duration_d = d;
        timing_changed();
    }
    void set_loops(int n) {
        loops = n;
        timing_changed();
    }
    // After a move's ease or loop type changed.
    void refresh_form() {
        if (form == Form::Other) return;
        form = ease == Ease::OutQuad && loop_type == LoopType::Restart ? Form::PlainMove : Form::Move;
    }
    void start() {
        started = true;
        timing_changed();
        capture();
    }
    void timing_changed() {
        const double d = duration;
        if (!started || d <= 0) within_until = -std::numeric_limits<double>::infinity();
        else if (loops < 0) within_until = std::numeric_limits<double>::infinity();
        else within_until = d * std::max(loops, 1) - kEndEpsilon;
    }

    bool alive() const { return !bound || target.get() != nullptr; }
    bool over() const { return finished | killed; }  // one branch
    int repeat_of(int pass) const { return loop_type == LoopType::Incremental ? pass : 0; }

    // Whether the apply of kind Self reads `backward` (a sequence's does;
    // Self = Tween stands for any kind).
    template <class Self>
    static constexpr bool reads_direction() {
        return std::is_same_v<Self, Tween> || std::is_same_v<Self, SequenceTween>;
    }

    // Self: the tween's own kind when known (its apply is then called
    // directly, and can be inlined), else through the virtual call.
    template <class Self = Tween>
    void apply_as(float p, int pass) {
        if constexpr (std::is_same_v<Self, Tween>) apply(p, pass);
        else static_cast<Self*>(this)->Self::apply(p, pass);
    }

    template <class Self = Tween>
    void apply_at(int pass, float t) {
        const bool back = loop_type == LoopType::Yoyo && pass % 2 == 1;
        // Only a sequence's apply reads the direction; a kind known not to
        // be one leaves it as it is.
        if constexpr (reads_direction<Self>()) backward = back;
        apply_as<Self>(eased(ease, back ? 1 - t : t), pass);
    }

    template <class Self = Tween>
    void apply_end() {
        if (loops < 0) {
            int pass = duration > 0 ? static_cast<int>(std::floor(std::max(0.0, position - delay) / duration)) : 0;
            apply_at<Self>(pass, 1);
        } else {
            apply_at<Self>(std::max(loops, 1) - 1, 1);
        }
    }

    void fire_complete() {
        if (finished || killed) return;
        finished = true;
        if (callbacks && callbacks->on_complete) {
            // Moved out for the call (it may set another) and back where
            // nothing took its place: a sequence's next pass fires it again.
            auto fn = std::move(callbacks->on_complete);
            fn();
            if (!callbacks->on_complete) callbacks->on_complete = std::move(fn);
        }
    }

    // Moves the tween to `pos` on its own timeline and applies the value
    // (TweenOf: seek_as of the tween's own kind).
    virtual void seek(double pos) = 0;

    template <class Self>
    void seek_as(double pos) {
        if (!seek_playing<Self>(pos)) seek_anew<Self>(pos);
    }

    // The common step, a seek to a time where the tween plays (started,
    // past its delay, before its end): what seek_anew does there, without
    // its other checks. False, with nothing done, for any other seek.
    template <class Self>
    bool seek_playing(double pos) {
        const double local = pos - delay_d;
        if (!(local >= 0 && local < within_until)) return false;
        position = pos;
        const double q = local / duration_d;
        const int pass = static_cast<int>(q);  // local >= 0: rounds down as floor would
        if (pass != applied_pass) [[unlikely]]
            new_pass<Self>(pass);
        apply_at<Self>(pass, static_cast<float>(q - pass));
        return true;
    }

    // A pass left unfinished is played to its end first, so nothing at the
    // end of a pass (a sequence's callbacks) is skipped. (Only seeks read
    // applied_pass, none of them from inside an apply of this tween.)
    template <class Self>
    [[gnu::noinline, gnu::cold]] void new_pass(int pass) {
        if (applied_pass >= 0 && pass > applied_pass) apply_at<Self>(applied_pass, 1);
        applied_pass = pass;
    }

    template <class Self>
    [[gnu::noinline]] void seek_anew(double pos) {
        position = pos;
        double local = pos - delay;
        if (local < 0) {
            if (started) apply_at<Self>(0, 0);  // rewound by its sequence
            applied_pass = -1;
            return;
        }
        bool first = !started;
        if (first) start();
        bool done = false;
        double d = duration;
        if (d <= 0 || (loops >= 0 && local >= d * std::max(loops, 1) - kEndEpsilon)) {
            // A pass left unfinished is played to its end first, so nothing
            // at the end of a pass (a sequence's callbacks) is skipped.
            if (applied_pass >= 0 && applied_pass < std::max(loops, 1) - 1) apply_at<Self>(applied_pass, 1);
            apply_end<Self>();
            done = true;
        } else {
            // local >= 0 here: the cast rounds down as floor would.
            int pass = static_cast<int>(local / d);
            if (applied_pass >= 0 && pass > applied_pass) apply_at<Self>(applied_pass, 1);
            apply_at<Self>(pass, static_cast<float>(local / d - pass));
            applied_pass = pass;
        }
        if (first && callbacks && callbacks->on_start) {
            auto fn = std::move(callbacks->on_start);  // (as on_complete: fire_complete)
            fn();
            if (!callbacks->on_start) callbacks->on_start = std::move(fn);
        }
        if (done) fire_complete();
    }

    void finish_now(bool complete) {
        if (over()) return;
        if (!complete || !alive()) {
            killed = true;
            return;
        }
        if (!started) start();
        apply_end();
        fire_complete();
        killed = true;
    }
};

// A tween of a given kind: seeks with its own apply.
template <class Self>
struct TweenOf : Tween {
    void seek(double pos) final { seek_as<Self>(pos); }
};

namespace {

template <class T>
struct ValueTween : TweenOf<ValueTween<T>> {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{};
    void capture() override { from = get(); }
    void apply(float p, int pass) override { set(lerp(from, to, static_cast<float>(this->repeat_of(pass)) + p)); }
};

// A move of an object's position (world or local): the most common tween,
// so it calls the object directly.
struct MoveTween : TweenOf<MoveTween> {
    Object* o = nullptr;  // read only while `target` is alive
    bool local = false;
    Vec3 from, to;
    void capture() override { from = local ? o->local_position() : o->position(); }
    void apply(float p, int pass) override { put(static_cast<float>(repeat_of(pass)) + p); }
    void put(float k) {
        Vec3 v = lerp(from, to, k);
        if (local) o->set_local_position(v);
        else o->set_position(v);
    }

    // seek_playing for Form::PlainMove (OutQuad, passes that restart): the
    // same steps, where each pass plays forward from the start value and
    // the ease inside (0, 1) is -t (t - 2), a number above 0, so that the
    // repeat's 0 added to it changes nothing.
    bool seek_playing_plain(double pos) {
        const double local_time = pos - delay_d;
        if (!(local_time >= 0 && local_time < within_until)) return false;
        position = pos;
        const double q = local_time / duration_d;
        const int pass = static_cast<int>(q);  // local_time >= 0: rounds down as floor would
        if (pass != applied_pass) [[unlikely]]
            new_pass<MoveTween>(pass);
        const float t = static_cast<float>(q - pass);
        if (t > 0 && t < 1) put(-t * (t - 2.0f));
        else apply_at<MoveTween>(pass, t);
        return true;
    }
};

struct RotateTween : TweenOf<RotateTween> {
    Object* o = nullptr;  // read only while `target` is alive
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    Vec3 euler;
    Vec3 start, delta;
    Quat start_q;

    void capture() override {
        start = local ? o->local_euler_angles() : o->euler_angles();
        start_q = local ? o->local_rotation() : o->rotation();
        auto shortest = [](float d) {
            d = wrap_degrees(d);
            return d > 180.0f ? d - 360.0f : d;
        };
        switch (mode) {
            case RotateMode::Fast:
                delta = {shortest(euler.x - start.x), shortest(euler.y - start.y), shortest(euler.z - start.z)};
                break;
            case RotateMode::FastBeyond360: delta = euler - start; break;
            case RotateMode::LocalAxisAdd: delta = euler; break;
        }
    }
    void apply(float p, int pass) override {
        float k = static_cast<float>(repeat_of(pass)) + p;
        if (mode == RotateMode::LocalAxisAdd) {
            Quat q = start_q * Quat::from_euler(delta * k);
            if (local) o->set_local_rotation(q);
            else o->set_rotation(q);
            return;
        }
        Vec3 e = start + delta * k;
        if (local) o->set_local_euler_angles(e);
        else o->set_euler_angles(e);
    }
};

struct JumpTween : TweenOf<JumpTween> {
    Object* o = nullptr;
    Vec3 from, to;
    float height = 0;
    int count = 1;
    void capture() override { from = o->position(); }
    void apply(float p, int pass) override {
        Vec3 base = lerp(from, to, static_cast<float>(repeat_of(pass)) + p);
        float hops = p * static_cast<float>(count);
        float f = hops - std::floor(hops);
        if (p >= 1) f = 0;
        base.y += height * 4 * f * (1 - f);
        o->set_position(base);
    }
};

struct PunchTween : TweenOf<PunchTween> {
    Object* o = nullptr;
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1;
    Vec3 start;
    void capture() override { start = o->local_euler_angles(); }
    void apply(float p, int) override {
        float s = std::sin(kPi * static_cast<float>(vibrato) * p);
        if (s < 0) s *= elasticity;
        float amp = p >= 1 ? 0 : s * (1 - p);
        o->set_local_euler_angles(start + punch * amp);
    }
};

}  // namespace

struct SequenceTween : TweenOf<SequenceTween> {
    struct Entry {
        float at = 0;
        Tween* child = nullptr;
        std::function<void()> callback;
        bool fired = false;    // callback: done in this pass
        bool rewound = false;  // child: put back to its start in this pass
    };
    std::vector<Entry> entries;
    float last_start = 0;
    int last_pass = -1;

    void apply(float p, int pass) override {
        if (pass != last_pass) {
            last_pass = pass;
            for (auto& e : entries) {
                e.fired = false;
                e.rewound = false;
                if (e.child && !backward && !e.child->killed) e.child->finished = false;
            }
        }
        float time = p * duration;
        auto usable = [](Tween* c) {
            if (c->killed) return false;
            if (!c->alive()) {
                c->killed = true;
                return false;
            }
            return true;
        };
        // Rewinds first (once a pass), last to first, so the earliest start
        // value wins. Parts that are over or not yet reached write nothing, so
        // they never fight other tweens of the same property.
        for (std::size_t i = entries.size(); i-- > 0;) {
            Tween* c = entries[i].child;
            float at = entries[i].at;
            if (c && time < at && c->started && !entries[i].rewound && usable(c)) {
                entries[i].rewound = true;
                c->seek(time - at);
            }
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (killed) return;
            Entry& e = entries[i];
            if (e.callback) {
                bool reached = backward ? time <= e.at : time >= e.at;
                if (!e.fired && reached) {
                    e.fired = true;
                    auto fn = e.callback;
                    fn();
                }
            } else if (e.child && time >= e.at && !(e.child->finished && !backward) && usable(e.child)) {
                Tween* c = e.child;
                entries[i].rewound = false;
                c->seek(time - entries[i].at);
            }
        }
    }
};

// ------------------------------------------------------------ the system

namespace {

// prefetch(o, 256) without its test for null: a tween without an object
// (a key of null) asks for the first lines of memory, which is harmless (a
// hint never faults) and rarer than the test would be dear.
inline void ask_for_object(const Object* o) {
#if defined(__GNUC__) || defined(__clang__)
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(o);
    for (std::uintptr_t k = 0; k < 256; k += 64) __builtin_prefetch(reinterpret_cast<const void*>(at + k));
#else
    prefetch(o, 256);
#endif
}

}  // namespace

class TweenSystem : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void run(Phase p) override {
        if (p != Phase::Tweens) return;
        // A tween's step, by its ignore_time_scale: the scaled frame time
        // or the real one.
        const double steps[2] = {world().delta_time(), world().unscaled_delta_time()};
        const std::size_t n = all_.size();  // tweens started from callbacks move next frame
        bool any_over = false;
        // One tween's step; true when it may be over now.
        // The list as it stands; a callback may start tweens (the list then
        // grows and may move), so it is read again after any step that may
        // have run one. A move that plays on runs none.
        const std::unique_ptr<Tween>* list = all_.data();
        auto step = [&](Tween* t) {
            if (t->parent) return false;
            if (t->over()) return true;
            if (!t->alive()) {
                t->killed = true;
                return true;
            }
            const double pos = t->position + steps[t->ignore_time_scale];
            if (t->form == Tween::Form::PlainMove) {
                // The most common kind, without the virtual call and with
                // its apply inlined.
                auto* m = static_cast<MoveTween*>(t);
                if (m->seek_playing_plain(pos)) return false;  // a move that plays on ends nothing
                m->seek_anew<MoveTween>(pos);
            } else if (t->form == Tween::Form::Move) {
                auto* m = static_cast<MoveTween*>(t);
                if (m->seek_playing<MoveTween>(pos)) return false;
                m->seek_anew<MoveTween>(pos);
            } else {
                t->seek(pos);
            }
            list = all_.data();
            return t->over();
        };
        std::size_t i = 0;
        const std::size_t ahead_until = n > 8 ? n - 8 : 0;  // i + 8 < n
        for (; i < ahead_until; ++i) {
            // The tweens and what they move some steps ahead (each its own
            // place in memory): a step is short, a wait for memory is long.
            // The object's reach includes its kept matrix, past its first
            // two cache lines, which a move rewrites. (A tween in the list is
            // never null; its key may be.)
            const Tween* ahead = list[i + 8].get();
            if (!ahead) __builtin_unreachable();
            prefetch(ahead, 192);
            ask_for_object(list[i + 4]->key);
            if (step(list[i].get())) any_over = true;
        }
        for (; i < n; ++i)
            if (step(list[i].get())) any_over = true;
        // Only tweens whose outermost tween is over go, and a frame in which
        // no outermost tween was seen over has none (later ones included:
        // they were started during this frame and are new).
        if (any_over || n != all_.size()) compact();
    }

    Tween* add(std::unique_ptr<Tween> t) {
        t->id = g_next_id++;
        Tween* raw = t.get();
        by_id_[raw->id] = raw;
        all_.push_back(std::move(t));
        return raw;
    }

    Tween* find(uint64_t id) const {
        if (id == 0) return nullptr;
        auto it = by_id_.find(id);
        return it == by_id_.end() ? nullptr : it->second;
    }

    template <class F>
    int for_target(const Object* key, F&& f) {
        int count = 0;
        std::size_t n = all_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Tween* t = all_[i].get();
            if (t->key == key && !t->over()) {
                f(t);
                ++count;
            }
        }
        return count;
    }

    int live_count() const {
        int c = 0;
        for (auto& t : all_)
            if (!t->over() && !root_over(t.get())) ++c;
        return c;
    }

private:
    static bool root_over(const Tween* t) {
        while (t->parent) t = t->parent;
        return t->over();
    }

    void compact() {
        bool any = false;
        for (auto& t : all_)
            if (root_over(t.get())) {
                any = true;
                break;
            }
        if (!any) return;
        // In place, in order; the lists' storage is kept from one end to the next.
        std::size_t kept = 0;
        for (auto& t : all_) {
            if (root_over(t.get())) {
                by_id_.erase(t->id);
                dropped_.push_back(std::move(t));
            } else {
                all_[kept++] = std::move(t);
            }
        }
        all_.resize(kept);
        // They are freed here, after no list points at them any more.
        dropped_.clear();
    }

    std::vector<std::unique_ptr<Tween>> all_;
    std::vector<std::unique_ptr<Tween>> dropped_;  // empty between compactions
    std::unordered_map<uint64_t, Tween*> by_id_;
};

COOKERY_WORLD_SYSTEM(TweenSystem, 20);

namespace {

TweenSystem* sys() {
    World* w = World::current();
    return w ? &w->system<TweenSystem>() : nullptr;
}

Tween* lookup(uint64_t id) {
    auto* s = sys();
    return s ? s->find(id) : nullptr;
}

Tween* live(uint64_t id) {
    Tween* t = lookup(id);
    return t && !t->over() ? t : nullptr;
}

Handle add(std::unique_ptr<Tween> t, Trackable* target, const Object* key, float dur) {
    auto* s = sys();
    if (!s) return {};
    t->set_duration(std::max(0.0f, dur));
    t->ease = g_default_ease;
    t->refresh_form();
    if (target) {
        t->target.reset(target);
        t->bound = true;
    }
    t->key = key;
    return Handle(s->add(std::move(t))->id);
}

template <class T>
Handle value_tween(Object* o, std::function<T()> get, std::function<void(T)> set, T to, float dur) {
    if (!o) return {};
    auto t = std::make_unique<ValueTween<T>>();
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    return add(std::move(t), o, o, dur);
}

Handle axis_tween(Object* o, int axis, bool local, float to, float dur) {
    if (!o) return {};
    auto get = [o, axis, local] {
        Vec3 p = local ? o->local_position() : o->position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [o, axis, local](float v) {
        Vec3 p = local ? o->local_position() : o->position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        if (local) o->set_local_position(p);
        else o->set_position(p);
    };
    return value_tween<float>(o, get, set, to, dur);
}

Handle move_tween(Object* o, Vec3 to, float dur, bool local) {
    if (!o) return {};
    auto t = std::make_unique<MoveTween>();
    t->form = Tween::Form::Move;
    t->o = o;
    t->local = local;
    t->to = to;
    return add(std::move(t), o, o, dur);
}

Handle rotate_tween(Object* o, Vec3 euler, float dur, RotateMode mode, bool local) {
    if (!o) return {};
    auto t = std::make_unique<RotateTween>();
    t->o = o;
    t->local = local;
    t->mode = mode;
    t->euler = euler;
    return add(std::move(t), o, o, dur);
}

}  // namespace

// ------------------------------------------------------------ handles

Handle Handle::ease(Ease e) const {
    if (auto* t = live(id_)) {
        t->ease = e;
        t->refresh_form();
    }
    return *this;
}
Handle Handle::delay(float seconds) const {
    if (auto* t = live(id_)) t->set_delay(std::max(0.0f, seconds));
    return *this;
}
Handle Handle::loops(int count, LoopType type) const {
    if (auto* t = live(id_)) {
        t->set_loops(count < 0 ? -1 : std::max(count, 1));
        if (t->parent && t->loops < 0) t->set_loops(1);
        t->loop_type = type;
        t->refresh_form();
    }
    return *this;
}
Handle Handle::on_start(std::function<void()> fn) const {
    if (auto* t = live(id_)) t->calls().on_start = std::move(fn);
    return *this;
}
Handle Handle::on_complete(std::function<void()> fn) const {
    if (auto* t = live(id_)) t->calls().on_complete = std::move(fn);
    return *this;
}
Handle Handle::set_update(bool ignore_time_scale) const {
    if (auto* t = live(id_)) t->ignore_time_scale = ignore_time_scale;
    return *this;
}
void Handle::kill(bool complete) const {
    if (auto* t = live(id_)) t->finish_now(complete);
}
bool Handle::is_active() const { return live(id_) != nullptr; }

engine::detail::WaitAwaiter operator co_await(Handle h) {
    return wait_until([h] { return !h.is_active(); });
}
engine::detail::WaitAwaiter operator co_await(Sequence s) { return operator co_await(s.handle()); }

// ------------------------------------------------------------ sequences

Sequence sequence(Trackable* owner) {
    auto t = std::make_unique<SequenceTween>();
    t->ease = Ease::Linear;
    auto* s = sys();
    if (!s) return {};
    if (owner) {
        t->target.reset(owner);
        t->bound = true;
        t->key = dynamic_cast<const Object*>(owner);
    }
    Tween* raw = s->add(std::move(t));
    raw->ease = Ease::Linear;
    return Sequence(raw->id);
}

namespace {

SequenceTween* live_sequence(Handle h) { return dynamic_cast<SequenceTween*>(live(h.id())); }

enum class Place { Append, Join, Insert };

void put(Handle seq, Handle child, Place place, float at = 0) {
    SequenceTween* s = live_sequence(seq);
    Tween* c = live(child.id());
    if (!s || !c) return;
    for (Tween* p = s; p; p = p->parent)
        if (p == c) return;
    if (c->parent) {
        Log::warning("A tween can only belong to one sequence.");
        return;
    }
    c->parent = s;
    c->position = 0;
    if (c->loops < 0) c->set_loops(1);
    float len = c->delay + c->duration * static_cast<float>(std::max(c->loops, 1));
    switch (place) {
        case Place::Append: at = s->duration; s->last_start = at; break;
        case Place::Join: at = s->last_start; break;
        case Place::Insert: at = std::max(0.0f, at); break;
    }
    s->entries.push_back({at, c, {}, false});
    s->set_duration(std::max(s->duration, at + len));
}

}  // namespace

Sequence Sequence::append(Handle h) const {
    put(h_, h, Place::Append);
    return *this;
}
Sequence Sequence::join(Handle h) const {
    put(h_, h, Place::Join);
    return *this;
}
Sequence Sequence::insert(float at, Handle h) const {
    put(h_, h, Place::Insert, at);
    return *this;
}
Sequence Sequence::append_interval(float seconds) const {
    if (auto* s = live_sequence(h_)) s->set_duration(s->duration + std::max(0.0f, seconds));
    return *this;
}
Sequence Sequence::append_callback(std::function<void()> fn) const {
    if (auto* s = live_sequence(h_)) s->entries.push_back({s->duration, nullptr, std::move(fn), false});
    return *this;
}
Sequence Sequence::insert_callback(float at, std::function<void()> fn) const {
    if (auto* s = live_sequence(h_)) {
        s->entries.push_back({std::max(0.0f, at), nullptr, std::move(fn), false});
        s->set_duration(std::max(s->duration, at));
    }
    return *this;
}
Sequence Sequence::ease(Ease e) const {
    h_.ease(e);
    return *this;
}
Sequence Sequence::delay(float seconds) const {
    h_.delay(seconds);
    return *this;
}
Sequence Sequence::loops(int count, LoopType type) const {
    h_.loops(count, type);
    return *this;
}
Sequence Sequence::on_start(std::function<void()> fn) const {
    h_.on_start(std::move(fn));
    return *this;
}
Sequence Sequence::on_complete(std::function<void()> fn) const {
    h_.on_complete(std::move(fn));
    return *this;
}
Sequence Sequence::set_update(bool ignore_time_scale) const {
    h_.set_update(ignore_time_scale);
    return *this;
}
float Sequence::duration() const {
    auto* s = dynamic_cast<SequenceTween*>(lookup(h_.id()));
    return s ? s->duration : 0;
}

// ------------------------------------------------------------ object tweens

Handle move(Object* o, Vec3 to, float dur) { return move_tween(o, to, dur, false); }
Handle move_local(Object* o, Vec3 to, float dur) { return move_tween(o, to, dur, true); }
Handle move_x(Object* o, float to, float dur) { return axis_tween(o, 0, false, to, dur); }
Handle move_y(Object* o, float to, float dur) { return axis_tween(o, 1, false, to, dur); }
Handle move_z(Object* o, float to, float dur) { return axis_tween(o, 2, false, to, dur); }
Handle move_local_x(Object* o, float to, float dur) { return axis_tween(o, 0, true, to, dur); }
Handle move_local_y(Object* o, float to, float dur) { return axis_tween(o, 1, true, to, dur); }
Handle move_local_z(Object* o, float to, float dur) { return axis_tween(o, 2, true, to, dur); }

Handle anchor_pos(RectTransform* rt, Vec2 to, float dur) {
    if (!rt) return {};
    auto t = std::make_unique<ValueTween<Vec2>>();
    t->get = [rt] { return rt->anchored_position(); };
    t->set = [rt](Vec2 v) { rt->set_anchored_position(v); };
    t->to = to;
    return add(std::move(t), rt, rt->object(), dur);
}

Handle jump(Object* o, Vec3 to, float height, int count, float dur) {
    if (!o) return {};
    auto t = std::make_unique<JumpTween>();
    t->o = o;
    t->to = to;
    t->height = height;
    t->count = std::max(1, count);
    return add(std::move(t), o, o, dur);
}

Handle rotate(Object* o, Vec3 euler, float dur, RotateMode mode) { return rotate_tween(o, euler, dur, mode, false); }
Handle rotate_local(Object* o, Vec3 euler, float dur, RotateMode mode) {
    return rotate_tween(o, euler, dur, mode, true);
}

Handle punch_rotation(Object* o, Vec3 punch, float dur, int vibrato, float elasticity) {
    if (!o) return {};
    auto t = std::make_unique<PunchTween>();
    t->o = o;
    t->punch = punch;
    t->vibrato = std::max(1, vibrato);
    t->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return add(std::move(t), o, o, dur);
}

Handle scale(Object* o, Vec3 to, float dur) {
    return value_tween<Vec3>(
        o, [o] { return o->local_scale(); }, [o](Vec3 v) { o->set_local_scale(v); }, to, dur);
}
Handle scale(Object* o, float to, float dur) { return scale(o, Vec3{to, to, to}, dur); }

namespace {
template <class T>
Handle generic(std::function<T()> get, std::function<void(T)> set, T to, float dur, Trackable* owner) {
    if (!get || !set) return {};
    auto t = std::make_unique<ValueTween<T>>();
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    return add(std::move(t), owner, dynamic_cast<const Object*>(owner), dur);
}
}  // namespace

Handle to(std::function<float()> get, std::function<void(float)> set, float to, float dur, Trackable* owner) {
    return generic<float>(std::move(get), std::move(set), to, dur, owner);
}
Handle to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float dur, Trackable* owner) {
    return generic<Vec3>(std::move(get), std::move(set), to, dur, owner);
}
Handle to(std::function<Color()> get, std::function<void(Color)> set, Color to, float dur, Trackable* owner) {
    return generic<Color>(std::move(get), std::move(set), to, dur, owner);
}

int kill(Object* target, bool complete) {
    auto* s = sys();
    if (!s || !target) return 0;
    return s->for_target(target, [complete](Tween* t) { t->finish_now(complete); });
}

int active_count() {
    auto* s = sys();
    return s ? s->live_count() : 0;
}

namespace detail {
void set_kind(Handle h, int kind) {
    if (auto* t = live(h.id())) t->kind = kind;
}
int kill_kind(Object* target, int kind) {
    auto* s = sys();
    if (!s || !target) return 0;
    int n = 0;
    s->for_target(target, [&](Tween* t) {
        if (t->kind == kind) {
            t->killed = true;
            ++n;
        }
    });
    return n;
}
}  // namespace detail

}  // namespace engine::tween
