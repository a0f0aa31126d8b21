#pragma once
// The result of an asynchronous SDK call. continue_with() hands the result
// to a continuation that runs on a worker thread of the SDK's task system,
// never on the caller's thread: it must not touch the game's objects (copy
// what it needs, or post to the main thread).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace analytics {

namespace detail {
// Starts fn on a worker thread that the SDK keeps track of.
void run_on_worker(std::function<void()> fn);
}  // namespace detail

template <class T>
class Task {
public:
    void continue_with(std::function<void(T)> continuation) {
        std::optional<T> ready;
        {
            std::lock_guard lock(mutex_);
            if (!result_) {
                continuations_.push_back(std::move(continuation));
                return;
            }
            ready = result_;
        }
        detail::run_on_worker([c = std::move(continuation), v = *ready] { c(v); });
    }

    bool is_completed() const {
        std::lock_guard lock(mutex_);
        return result_.has_value();
    }

    // The SDK's side.
    void complete(T value) {
        std::vector<std::function<void(T)>> run;
        {
            std::lock_guard lock(mutex_);
            if (result_) return;
            result_ = value;
            run.swap(continuations_);
        }
        for (auto& c : run) detail::run_on_worker([c = std::move(c), value] { c(value); });
    }

private:
    mutable std::mutex mutex_;
    std::optional<T> result_;
    std::vector<std::function<void(T)>> continuations_;
};

}  // namespace analytics
