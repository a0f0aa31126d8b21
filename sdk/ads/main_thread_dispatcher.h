#pragma once
// Runs an action on the game's main thread in the next frame, from
// wherever the caller is (an SDK callback, a worker thread, the main thread).
#include <functional>

namespace ads {

class MainThreadDispatcher {
public:
    static void run_on_main_thread(std::function<void()> action);
};

}  // namespace ads
