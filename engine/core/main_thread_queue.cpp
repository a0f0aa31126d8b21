#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(fn));
    posted_.store(true, std::memory_order_release);
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_.size();
}

void MainThreadQueue::run_pending() {
    // A post that came before this call set the flag before it (the lock
    // orders the two); one that comes meanwhile waits for the next frame.
    if (!posted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queued_);
        posted_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) fn();
}

}  // namespace engine
