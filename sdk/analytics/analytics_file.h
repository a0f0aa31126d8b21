#pragma once
// The file the simulated analytics service writes its events to, one JSON
// line each, on a thread of its own: whoever logs an event never waits on
// the disk.
//
// The file is opened without following a link and without waiting (a FIFO
// no one reads), and written only when it is a regular file. Past
// `max_bytes` it is moved to PATH.1 (the one old file kept) and begun anew.
// What cannot be written is lost, and the reason is kept for take_problem()
// to hand out once, for the log (the writer thread does not log itself).
// A write that blocks (a frozen file system) is waited for only so long:
// flush() takes a time-out, and closing waits at most close_wait; what is
// still unwritten then is given up and counted as lost.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace analytics {

class AnalyticsFile {
public:
    AnalyticsFile(std::string path, std::size_t max_bytes);
    // Writes what is queued, then stops; at most close_wait (see above).
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    const std::string& path() const { return path_; }
    // Queues one line (without its '\n'); at most kMaxQueued wait at a time.
    void write(std::string line);
    // Returns once every line queued so far is written or given up, or the
    // time passes; true when none is left waiting.
    bool flush(std::chrono::milliseconds timeout);
    // Gives up the lines that still wait (and a write under way), counting
    // them as lost; how many were.
    std::size_t give_up_waiting(const std::string& why);
    // Why lines were lost, the first time; nullopt after that and before.
    std::optional<std::string> take_problem();
    // Lines given up so far.
    std::size_t lost() const;
    // Whether some file holds a problem take_problem() has not handed out
    // (read without a lock: the frame asks it every time).
    static bool any_problem_untold() { return untold_.load(std::memory_order_acquire) != 0; }

    static constexpr std::size_t kMaxQueued = 10000;
    static constexpr std::chrono::milliseconds close_wait{3000};

    // The system's write(2), or a stand-in that tests set (one that blocks,
    // as a frozen file system does); nullptr puts the system's back.
    using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
    static void set_write_function(WriteFunction write);

    struct State;

private:
    const std::string path_;
    std::shared_ptr<State> s_;  // shared with the thread, which may outlive this
    static inline std::atomic<int> untold_{0};  // files with a problem not taken
    std::thread thread_;        // last: started once the rest stands
};

}  // namespace analytics
