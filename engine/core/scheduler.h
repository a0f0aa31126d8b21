#pragma once
// Scheduler: the routines, delayed calls and delayed destroys of one world.
// The world runs it at fixed places of the frame (engine/core/world.h):
// routines, then delayed calls after update(); delayed destroys that came due
// with the end-of-frame destroys.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Object;
class World;

class Scheduler {
public:
    explicit Scheduler(World& w);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- routines
    RoutineHandle start_routine(Component* host, Routine routine);
    void stop_routine(RoutineHandle h);
    void stop_routines_of(const Component* host);
    bool routine_running(uint64_t id) const;

    // ---- delayed calls of a reflected method by name (rate < 0: once)
    void invoke(Component* host, std::string_view method, float delay, float rate);
    void cancel_invokes(const Component* host, std::string_view method = {});
    bool is_invoking(const Component* host, std::string_view method) const;

    // Routines and delayed calls of a component that goes.
    void stop_all_of(const Component* host) {
        stop_routines_of(host);
        cancel_invokes(host);
    }

    // ---- delayed destroys
    void destroy_later(Object* o, float delay);
    void destroy_later(Component* c, float delay);

    // ---- the frame's parts
    void run_routines();
    void run_invokes();
    // Counts down the delayed destroys; destroys (through the world) those due.
    void run_delayed_destroys();
    // Forgets stopped routines and cancelled calls (after a scene change).
    void drop_finished();
    // Ends everything at once (the world's teardown).
    void clear();

private:
    struct RoutineRecord;
    struct InvokeRecord;
    struct DelayedDestroy;

    World& world_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::vector<InvokeRecord> invokes_;
    std::vector<DelayedDestroy> delayed_destroys_;
    uint64_t next_id_ = 1;
};

}  // namespace engine
