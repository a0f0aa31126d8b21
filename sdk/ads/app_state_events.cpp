/*
 * Keeps one process-wide list of app-state handlers and passes each notification to it through
 * detail::deliver().
 */
#include "sdk/ads/app_state_events.h"

#include "engine/core/process_state.h"
#include "sdk/ads/ads_sdk.h"

namespace ads {
namespace {
engine::Listeners<AppState>& handlers() {
    static engine::Listeners<AppState> h;
    return h;
}
}  // namespace

COOKERY_PROCESS_STATE(AppStateEvents::reset);

engine::ListenerId AppStateEvents::add_handler(std::function<void(AppState)> handler) {
    return handlers().add_listener(std::move(handler));
}

void AppStateEvents::remove_handler(engine::ListenerId id) { handlers().remove_listener(id); }

std::size_t AppStateEvents::handler_count() { return handlers().count(); }

void AppStateEvents::notify(AppState state) {
    // The list is read when the delivery runs, so with main-thread delivery a handler removed in
    // between is not called.
    detail::deliver([state] { handlers().invoke(state); });
}

void AppStateEvents::reset() { handlers().remove_all_listeners(); }

}  // namespace ads
