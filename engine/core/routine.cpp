/*
 * Logs exceptions that escape a routine's body and tells whether a started routine is still
 * scheduled.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to get at its type; the routine then counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::error("A routine stopped on an exception");
    }
}

bool RoutineHandle::running() const {
    return id && World::current() && World::current()->scheduler().routine_running(id);
}

}  // namespace engine
