#pragma once
// Tells the game when the app goes to the background and comes back to the
// foreground (on the desktop: the window loses and regains the focus).
#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace ads {

enum class AppState { Background, Foreground };

class AppStateEvents {
public:
    static engine::ListenerId add_handler(std::function<void(AppState)> handler);
    static void remove_handler(engine::ListenerId id);
    static std::size_t handler_count();

    // The platform's side: the app changed state.
    static void notify(AppState state);

    static void reset();
};

}  // namespace ads
