/*
 * Keeps the registered resets in one list and runs them in turn.
 */
#include "engine/core/process_state.h"

#include <vector>

namespace engine {
namespace {
// Built on first call, so static initialisers elsewhere can register before this file's own
// statics exist.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void register_process_state(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void reset_process_state() {
    for (auto& r : resets()) r();
}

}  // namespace engine
