#pragma once
// Process-wide state: everything the engine or the game keeps in statics
// (services, singletons, switches, caches) registers, where it is defined,
// how it is put back to a fresh start's. reset_process_state() runs every
// registered reset: the test harness calls it so that each test starts like
// a new run of the game.
//
//   COOKERY_PROCESS_STATE(Preferences::ResetForTests);
//
// A reset touches only its own state and runs in no particular order.
#include <functional>

namespace engine {

void register_process_state(std::function<void()> reset);
void reset_process_state();

}  // namespace engine

#define COOKERY_PROCESS_STATE_CONCAT_INNER(a, b) a##b
#define COOKERY_PROCESS_STATE_CONCAT(a, b) COOKERY_PROCESS_STATE_CONCAT_INNER(a, b)
#define COOKERY_PROCESS_STATE(...)                                                      \
    static const bool COOKERY_PROCESS_STATE_CONCAT(cookery_process_state_, __LINE__) = \
        (::engine::register_process_state(__VA_ARGS__), true)
