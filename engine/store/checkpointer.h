#pragma once
// Folds a store's write-ahead log back into its file on a thread of its own,
// with its own connection, so that the game's thread never waits for the
// disk: the game commits into the log without syncing (durable against a
// killed game), and the syncs a checkpoint needs happen here. The store asks
// for a checkpoint when its log has grown and when the game flushes; asks
// coalesce, and checkpoints come at most once per pause so that the log is
// not started over (which costs the game's thread a sync) at every flush.
// The thread starts with the first ask: a store that is only read, or
// opened for a moment, has none. Closing waits a moment for a checkpoint
// under way; one that blocks in the file system is let go.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Checkpointer {
public:
    explicit Checkpointer(std::string path, std::chrono::milliseconds pause = std::chrono::milliseconds(1000));
    // Stops the thread; a checkpoint under way finishes first, or is let go
    // (its thread ends when it returns) after `close_wait`.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Asks for a checkpoint; never waits.
    void request();
    // Lines for the game's log, taken on the game's thread.
    std::vector<std::string> take_news();

    static constexpr std::chrono::milliseconds close_wait{1000};

    struct State;

private:
    std::shared_ptr<State> s_;  // shared with the thread, which may outlive this
    std::thread thread_;
};

}  // namespace engine
