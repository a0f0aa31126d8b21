/*
 * Keeps a world's routines, delayed calls and delayed destroys in three lists and advances them
 * once per frame pass. Game code may start, stop or cancel entries while a pass is running, so
 * stopping only marks a record, and the erasing waits until the loop is over. Each routine or call
 * remembers the frame it was set in and is skipped for that frame, so new waits begin counting in
 * the next one. Routines and delayed calls share one id counter, which starts at 1 because 0 means
 * nothing was started.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// A countdown this close to zero is due, so rounding left by repeated subtraction doesn't cost an
// extra frame.
constexpr float kWaitEpsilon = 1e-5f;
}  // namespace

struct Scheduler::RoutineRecord {
    uint64_t id = 0;
    Ref<Component> host;
    // Only compared, never dereferenced: it still identifies the host's records once the reference
    // above yields null.
    const Component* host_raw = nullptr;
    Routine::Handle h;
    uint64_t frame = 0;  // frame in which the current wait was set
    // True while the body is on the call stack; its frame must not be destroyed then.
    bool running = false;
    bool stopped = false;
};

struct Scheduler::InvokeRecord {
    uint64_t id = 0;
    Ref<Component> host;
    const Component* host_raw = nullptr;
    std::string method;
    float remaining = 0;
    // Negative means a single call; otherwise the interval between repeats.
    float rate = -1;
    uint64_t frame = 0;
    bool cancelled = false;
};

struct Scheduler::DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    float remaining = 0;
};

Scheduler::Scheduler(World& w) : world_(w) {}
Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    invokes_.clear();
    delayed_destroys_.clear();
}

// --------------------------------------------------------------- routines

RoutineHandle Scheduler::start_routine(Component* host, Routine routine) {
    // From here on the scheduler owns the coroutine frame, so each way out must destroy it or
    // leave it in a record.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host || host->is_destroyed() || !host->object() || !host->object()->active_in_hierarchy()) {
        Log::warning("Routine couldn't be started because the object is inactive");
        h.destroy();
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = next_id_++;
    rec->host.reset(host);
    rec->host_raw = host;
    rec->h = h;
    rec->frame = world_.frame_count();
    RoutineRecord* r = rec.get();
    // Listed before the first resume, so that the body can already be stopped through its host.
    // The raw pointer stays good if the body starts more routines, since growing the vector moves
    // only the unique_ptrs.
    routines_.push_back(std::move(rec));
    uint64_t id = r->id;
    r->running = true;
    h.resume();
    r->running = false;
    r->frame = world_.frame_count();
    // The body may have finished without waiting, or been stopped from inside. The caller still
    // gets a nonzero id, for which routine_running returns false.
    if (h.done() || r->stopped) {
        h.destroy();
        r->h = {};
        r->stopped = true;
    }
    return {id};
}

void Scheduler::stop_routine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id && !r->stopped) {
            r->stopped = true;
            // A routine that stops itself is only marked here; whoever resumed it destroys the
            // frame once control comes back.
            if (!r->running && r->h) {
                r->h.destroy();
                r->h = {};
            }
        }
}

void Scheduler::stop_routines_of(const Component* host) {
    for (auto& r : routines_)
        if (r->host_raw == host && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->h) {
                r->h.destroy();
                r->h = {};
            }
        }
}

bool Scheduler::routine_running(uint64_t id) const {
    for (auto& r : routines_)
        if (r->id == id) return !r->stopped;
    return false;
}

void Scheduler::run_routines() {
    const uint64_t frame = world_.frame_count();
    // Routines started during the pass lie beyond this count and have already run up to their
    // first wait.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (r->stopped || !r->h) continue;
        Component* host = r->host.get();
        if (!host || !host->object()->active_in_hierarchy()) {
            // Ends the host's other routines too, not just this one.
            stop_routines_of(r->host_raw);
            continue;
        }
        if (r->frame == frame) continue;
        RoutineWait& w = r->h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame: ready = true; break;
            case RoutineWait::Kind::Seconds:
                // Example: a 0.7 s wait set in frame 10 with steps of 0.25 s goes to 0.45, 0.2 and
                // -0.05, so it resumes in frame 13.
                w.remaining -= world_.delta_time();
                ready = w.remaining <= kWaitEpsilon;
                break;
            case RoutineWait::Kind::Realtime:
                w.remaining -= world_.unscaled_delta_time();
                ready = w.remaining <= kWaitEpsilon;
                break;
            case RoutineWait::Kind::Until: ready = !w.until || w.until(); break;
            // An id no longer listed counts as finished. A waiter placed after the awaited routine
            // in the list can resume in the same frame that one ends; a waiter before it resumes a
            // frame later.
            case RoutineWait::Kind::Routine: ready = !routine_running(w.routine); break;
        }
        if (!ready || r->stopped) continue;
        // Back to no wait (a predicate let go of now, as a fresh wait would).
        w.kind = RoutineWait::Kind::None;
        w.remaining = 0;
        w.routine = 0;
        if (w.until) w.until = nullptr;
        r->running = true;
        r->h.resume();
        r->running = false;
        r->frame = frame;
        if (r->h.done() || r->stopped) {
            r->h.destroy();
            r->h = {};
            r->stopped = true;
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->running; });
}

// ----------------------------------------------------------- delayed calls

void Scheduler::invoke(Component* host, std::string_view method, float delay, float rate) {
    if (!host || host->is_destroyed()) return;
    InvokeRecord rec;
    rec.id = next_id_++;
    rec.host.reset(host);
    rec.host_raw = host;
    rec.method = std::string(method);
    rec.remaining = delay;
    rec.rate = rate;
    rec.frame = world_.frame_count();
    invokes_.push_back(std::move(rec));
}

void Scheduler::cancel_invokes(const Component* host, std::string_view method) {
    // Marked rather than erased, since a method called from run_invokes may cancel while that loop
    // is indexing the vector. An empty name matches every method of the host.
    for (auto& r : invokes_)
        if (r.host_raw == host && (method.empty() || r.method == method)) r.cancelled = true;
}

bool Scheduler::is_invoking(const Component* host, std::string_view method) const {
    for (auto& r : invokes_)
        if (!r.cancelled && r.host_raw == host && (method.empty() || r.method == method)) return true;
    return false;
}

void Scheduler::run_invokes() {
    const uint64_t frame = world_.frame_count();
    const float delta = world_.delta_time();
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        Component* host = invokes_[i].host.get();
        if (!host) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].frame == frame) continue;
        invokes_[i].remaining -= delta;
        if (invokes_[i].remaining > kWaitEpsilon) continue;
        // Copied, and the record updated before the call, because the call may move the records.
        std::string method = invokes_[i].method;
        // Adding the rate keeps the overshoot, so repeats don't drift: with rate 0.5 and steps of
        // 0.4, a call due at -0.2 leaves 0.3 and the next comes one frame later. At most one call
        // is made per frame, however far behind the countdown is.
        if (invokes_[i].rate >= 0) invokes_[i].remaining += std::max(invokes_[i].rate, 0.0f);
        else invokes_[i].cancelled = true;
        // The call may add invokes, which can move the vector.
        if (!host->call_method(method))
            Log::error("Trying to Invoke method: " + host->type_name() + "." + method + " couldn't be called.");
    }
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
}

// --------------------------------------------------------- delayed destroys

void Scheduler::destroy_later(Object* o, float delay) { delayed_destroys_.push_back({Ref<Object>(o), {}, delay}); }

void Scheduler::destroy_later(Component* c, float delay) {
    delayed_destroys_.push_back({{}, Ref<Component>(c), delay});
}

void Scheduler::run_delayed_destroys() {
    const float delta = world_.delta_time();
    for (auto& d : delayed_destroys_) {
        // There is no frame check here, so a delay of 0 is due at the very next pass, even in the
        // same frame.
        d.remaining -= delta;
        if (d.remaining > kWaitEpsilon) continue;
        if (Object* o = d.object.get()) world_.destroy(o);
        if (Component* c = d.component.get()) world_.destroy(c);
        // Clearing both references marks the entry for the erase below.
        d.object.reset();
        d.component.reset();
    }
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object && !d.component; });
}

// Does the same erasing as the ends of the passes, but keeps a stopped routine whose body is still
// running, as its resumer still uses the record.
void Scheduler::drop_finished() {
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->running; });
}

}  // namespace engine
