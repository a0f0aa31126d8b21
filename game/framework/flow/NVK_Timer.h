#pragma once
// Calls a task once after a delay of scaled game time, on a host component
// chosen by the caller. The wait ends with its host: destroying the host or
// deactivating its object drops the task; switching the host off does not.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class NVK_Timer {
public:
    // delegat<> takes nothing, delegat<T> takes one T.
    template <class... T>
    using delegat = std::function<void(T...)>;

    static void Schedule(engine::Component* host, float delay, delegat<> task);

    template <class T>
    static void Schedule(engine::Component* host, float delay, delegat<T> task, T param) {
        Schedule(host, delay, delegat<>([task = std::move(task), param = std::move(param)] { task(param); }));
    }

private:
    NVK_Timer() = delete;
    static engine::Routine Execute(delegat<> task, float delay);
};
