#pragma once
// The store's writer: every change to a store file is handed to it and
// written by a thread of its own, with its own connection, in order, so the
// game's thread never waits for the disk (a write into the log that blocks,
// a file system that stalls). Until a change is written, reads of its key
// answer from here, so the game sees its own changes at once. A change that
// cannot be written yet (another program holds the file's write lock, or the
// write fails: a full disk, say) stays here and is tried again, in order.
// A killed game loses what is still here; closing waits a while for it and
// hands back what is left. The thread starts with the first change.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store_change.h"

namespace engine {

class Checkpointer;

class WriteQueue {
public:
    // `checkpointer` (may be null, must outlive finish()) is asked to fold
    // the log back when it has grown.
    explicit WriteQueue(std::string path, Checkpointer* checkpointer = nullptr);
    // finish(0) unless it ran already.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Changes made together: written in one transaction, never apart.
    void push(std::vector<StoreChange> changes);
    // Changes kept in `file` by an earlier run, pushed before any other:
    // written in a transaction of their own, after which the file is
    // removed (a kill between the two leaves the file, whose changes are
    // then in the store already: the next start writes them once more).
    void push_kept(std::vector<StoreChange> changes, std::string file);
    bool empty() const;
    // Changes not written yet.
    std::size_t size() const;

    // What the queued changes say about `key`: nullopt when none touches it,
    // else the newest change that does (a Put, or a Delete/DeleteAll for a
    // key that is gone).
    std::optional<StoreChange> find(std::string_view key) const;

    // Waits until every queued change is written or the time passes; true
    // when nothing is left.
    bool wait_written(std::chrono::milliseconds timeout);
    // Waits until every change pushed so far was written or tried at least
    // once (and found locked or failing), or the time passes.
    bool wait_tried(std::chrono::milliseconds timeout);

    // Stops the writer: it goes on trying for a lock for at most `wait`
    // (one last try after a failure of another kind); a write that blocks in
    // the file system is not waited for past that (the thread is let go and
    // ends when its write returns). Returns the changes that were not
    // written (a change whose write was under way may still land: the list
    // ends the same either way), in order; changes kept from an earlier run
    // that are not written stay in their file and are not among them.
    std::vector<StoreChange> finish(std::chrono::milliseconds wait);
    // Why finish() left changes, for the log: "stayed locked by another
    // program", "could not be written", "did not take the last writes in time".
    std::string why_left() const;

    // Lines for the game's log, taken on the game's thread (the log is not
    // for other threads): each call returns and forgets what happened since.
    struct News {
        LogLevel level;
        std::string text;
    };
    std::vector<News> take_news();

    struct State;

private:
    std::shared_ptr<State> s_;  // shared with the thread, which may outlive this (see finish)
    std::thread thread_;
};

// What changes do, for the log: writing "Volume", writing 3 changes.
std::string what_of(const std::vector<StoreChange>& changes);

}  // namespace engine
