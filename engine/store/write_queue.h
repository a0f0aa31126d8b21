#pragma once
// Changes to the stored settings that could not be written at once because
// another program holds the file's write lock, or because the write failed
// (a full disk, say). They are kept in order and a thread of their own
// writes them, with its own connection, as soon as the lock goes (or the
// write works again); the game's thread never waits for it. Until then reads
// of a kept key answer from here, so the game sees its own changes.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/store/store_change.h"

namespace engine {

class WriteQueue {
public:
    explicit WriteQueue(std::string path);
    // Makes one last attempt unless finish() ran already.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    void push(StoreChange change);
    bool empty() const;
    std::size_t size() const;

    // What the kept changes say about `key`: nullopt when none touches it,
    // else the newest change that does (a Put, or a Delete/DeleteAll for a
    // key that is gone).
    std::optional<StoreChange> find(std::string_view key) const;

    // Waits until every kept change is written or the time passes; true
    // when nothing is left.
    bool wait_written(std::chrono::milliseconds timeout);
    // Stops the writer after at most `wait` more of trying for a lock (one
    // last try after a failure of another kind); returns the changes that
    // never reached the file, in order.
    std::vector<StoreChange> finish(std::chrono::milliseconds wait);

    // Lines for the game's log, taken on the game's thread (the log is not
    // for other threads): each call returns and forgets what happened since.
    std::vector<std::string> take_news();

private:
    void run();

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // new changes, or stop
    std::condition_variable written_;   // the queue got shorter
    std::deque<StoreChange> changes_;
    std::vector<std::string> news_;
    bool stop_ = false;
    std::chrono::steady_clock::time_point give_up_{};
    std::thread thread_;
};

}  // namespace engine
