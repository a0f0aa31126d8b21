#pragma once
// Routines: C++20 coroutines hosted by a component.
//
//   engine::Routine salt_sound() {
//       for (int i = 0; i < 3; ++i) { play(); co_await engine::wait_seconds(0.7f); }
//   }
//   start_routine(salt_sound());
//
// A routine runs synchronously up to its first wait. A wait of 0 resumes in
// the next frame at the earliest; scaled waits stand still at time scale 0,
// real-time waits do not. A routine ends with its host component (destroyed,
// disabled object) or when stopped through its handle.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Realtime, Until, Routine };
    Kind kind = Kind::None;
    float remaining = 0;
    std::function<bool()> until;
    uint64_t routine = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Identifies a started routine; empty (0) when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool running() const;  // still scheduled in the current world
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter next_frame() { return {{RoutineWait::Kind::Frame, 0, {}, 0}}; }
inline detail::WaitAwaiter wait_seconds(float s) {
    return {{s <= 0 ? RoutineWait::Kind::Frame : RoutineWait::Kind::Seconds, s, {}, 0}};
}
inline detail::WaitAwaiter wait_seconds_realtime(float s) {
    return {{s <= 0 ? RoutineWait::Kind::Frame : RoutineWait::Kind::Realtime, s, {}, 0}};
}
// Checked once per frame from the next frame on. A predicate that holds
// anything with a destructor (a shared_ptr, a string) is named before the
// co_await: g++ 12 destroys a lambda made inside a co_await expression
// twice, which frees what it holds while the routine still uses it.
//   auto done = [count] { return *count >= 3; };
//   co_await engine::wait_until(done);
inline detail::WaitAwaiter wait_until(std::function<bool()> pred) {
    return {{RoutineWait::Kind::Until, 0, std::move(pred), 0}};
}
inline detail::WaitAwaiter wait_while(std::function<bool()> pred) {
    return wait_until([p = std::move(pred)] { return !p(); });
}
inline detail::WaitAwaiter wait_for(RoutineHandle other) { return {{RoutineWait::Kind::Routine, 0, {}, other.id}}; }
inline detail::WaitAwaiter operator co_await(RoutineHandle other) { return wait_for(other); }

}  // namespace engine
