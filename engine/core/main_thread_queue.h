#pragma once
// MainThreadQueue: callbacks handed to the main thread from any thread.
// post() may be called from any thread at any time; the world runs the
// callbacks on the main thread, in the order they were posted, in the queue
// phase of its next frame (engine/core/world.h). A callback posted while the
// queue runs (by another callback, or by a thread meanwhile) waits for the
// frame after.
//
// A thread that outlives the world keeps the queue alive by holding its
// shared_ptr (World::main_thread_queue()); what it posts then is never run.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Callbacks posted and not yet run.
    std::size_t pending() const;
    // Runs, on the calling (main) thread, every callback posted before this call.
    void run_pending();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    // Whether queued_ may hold callbacks: set with each post, so that a
    // frame with nothing posted takes no lock.
    std::atomic<bool> posted_{false};
};

}  // namespace engine
