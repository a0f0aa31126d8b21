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
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace analytics {

class AnalyticsFile {
public:
    AnalyticsFile(std::string path, std::size_t max_bytes);
    // Writes what is queued, then stops.
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    const std::string& path() const { return path_; }
    // Queues one line (without its '\n'); at most kMaxQueued wait at a time.
    void write(std::string line);
    // Returns once every line queued so far is written or given up.
    void flush();
    // Why lines were lost, the first time; nullopt after that and before.
    std::optional<std::string> take_problem();
    // Lines given up so far.
    std::size_t lost() const;
    // Whether some file holds a problem take_problem() has not handed out
    // (read without a lock: the frame asks it every time).
    static bool any_problem_untold() { return untold_.load(std::memory_order_acquire) != 0; }

    static constexpr std::size_t kMaxQueued = 10000;

private:
    void run();
    void write_batch(const std::deque<std::string>& lines);
    int open_file();
    void give_up(std::size_t lines, const std::string& why);
    // The first problem; the caller holds mutex_.
    void set_problem(std::string why);

    const std::string path_;
    const std::size_t max_bytes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // lines queued, or stop
    std::condition_variable idle_;  // a batch written
    std::deque<std::string> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::size_t lost_ = 0;
    std::string problem_;
    bool problem_taken_ = false;
    static inline std::atomic<int> untold_{0};  // files with a problem not taken
    std::thread thread_;  // last: started once the rest stands
};

}  // namespace analytics
