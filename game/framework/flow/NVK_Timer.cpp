#include "game/framework/flow/NVK_Timer.h"

void NVK_Timer::Schedule(engine::Component* host, float delay, delegat<> task) {
    // A host that is gone or whose object is inactive starts nothing, quietly.
    // A switched-off host on a live object still runs the wait, as routines do.
    if (!host || host->is_destroyed() || !host->object() || !host->object()->active_in_hierarchy()) return;
    host->start_routine(Execute(std::move(task), delay));
}

engine::Routine NVK_Timer::Execute(delegat<> task, float delay) {
    // Even a wait of 0 lands in a later frame, never inside Schedule.
    co_await engine::wait_seconds(delay);
    if (task) task();
}
