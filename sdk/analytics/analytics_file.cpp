/*
 * Appends queued lines to a file from a background thread. write() adds to a bounded queue and
 * wakes run(), which takes the whole queue in one swap and passes it to write_batch() with the
 * mutex released, so that a slow disk does not hold up callers. Object and thread share one State,
 * whose mutex guards the queue, the flags and the counts. Failures reach it through give_up() on
 * the thread or give_up_waiting() on a caller, and the first reason waits there for
 * take_problem().
 */
#include "sdk/analytics/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace analytics {
namespace {

ssize_t system_write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

// Atomic because the writer thread loads it for each write while another thread may be replacing
// it.
std::atomic<AnalyticsFile::WriteFunction> g_write{system_write};

}  // namespace

struct AnalyticsFile::State {
    State(std::string p, std::size_t m) : path(std::move(p)), max_bytes(m) {}

    void run();
    void write_batch(const std::deque<std::string>& lines);
    int open_file();
    void give_up(std::size_t lines, const std::string& why);
    // Keeps the first problem; the caller holds the mutex.
    void set_problem(std::string why);

    const std::string path;
    const std::size_t max_bytes;
    mutable std::mutex mutex;
    std::condition_variable wake;  // lines queued, or stop
    std::condition_variable idle;  // a batch written, or the thread ended
    std::deque<std::string> queue;
    std::size_t in_batch = 0;  // lines of the batch under way not written yet
    // Set while a batch is under way. The queue is already empty then, so flush() needs this to
    // know that lines are still unwritten.
    bool busy = false;
    bool stop = false;
    bool abandoned = false;  // what is under way was given up
    bool ended = false;
    std::size_t lost = 0;
    std::string problem;
    bool problem_taken = false;
    bool closed = false;  // the file was closed: a later problem is told to no one
};

// The reason is never cleared, so one file raises untold_ at most once in its life, and later
// reasons are not recorded.
void AnalyticsFile::State::set_problem(std::string why) {
    if (!problem.empty()) return;
    problem = std::move(why);
    if (!closed) untold_.fetch_add(1, std::memory_order_release);
}

// The thread captures the shared State and not this object, so it can go on after the destructor
// has detached it.
AnalyticsFile::AnalyticsFile(std::string path, std::size_t max_bytes)
    : path_(path), s_(std::make_shared<State>(std::move(path), max_bytes)), thread_([s = s_] { s->run(); }) {}

AnalyticsFile::~AnalyticsFile() {
    std::unique_lock lock(s_->mutex);
    s_->stop = true;
    s_->wake.notify_all();
    // Waiting releases the mutex, which the thread needs to take its last batches and to set
    // ended. Once that is set the thread has only to return, so the join is short.
    const bool ended = s_->idle.wait_for(lock, close_wait, [&] { return s_->ended; });
    lock.unlock();
    if (ended) {
        thread_.join();
    } else {
        // Called with the lock released, as it takes the same mutex. It also empties the queue, so
        // a thread whose write returns late finishes its batch, finds stop set with nothing
        // queued, and ends.
        give_up_waiting("the disk took no write for " + std::to_string(close_wait.count() / 1000) + " s");
        thread_.detach();  // it ends when its write returns
    }
    // A problem no one took is no longer waiting to be told.
    std::lock_guard done(s_->mutex);
    s_->closed = true;
    if (!s_->problem.empty() && !s_->problem_taken) {
        s_->problem_taken = true;
        untold_.fetch_sub(1, std::memory_order_release);
    }
}

void AnalyticsFile::set_write_function(WriteFunction write) { g_write = write ? write : system_write; }

void AnalyticsFile::write(std::string line) {
    {
        std::lock_guard lock(s_->mutex);
        // Lines already swapped into a batch do not count towards the limit. When it is reached
        // the new line is lost, and the older ones keep their place.
        if (s_->queue.size() >= kMaxQueued) {
            ++s_->lost;
            s_->set_problem("more than " + std::to_string(kMaxQueued) + " events wait to be written");
            return;
        }
        s_->queue.push_back(std::move(line));
    }
    s_->wake.notify_one();
}

bool AnalyticsFile::flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(s_->mutex);
    // Lines that other threads queue during the wait must be done as well. A write that was given
    // up but still blocks keeps busy set, so a later flush() waits for it again.
    return s_->idle.wait_for(lock, timeout, [&] { return (s_->queue.empty() && !s_->busy) || s_->ended; });
}

std::size_t AnalyticsFile::give_up_waiting(const std::string& why) {
    std::lock_guard lock(s_->mutex);
    // With 5 lines queued and 3 of a batch of 10 not yet written, n is 8. A second call during the
    // same blocked write counts only lines queued since, because abandoned is set by then.
    const std::size_t n = s_->queue.size() + (s_->abandoned ? 0 : s_->in_batch);
    s_->queue.clear();
    if (s_->busy) s_->abandoned = true;
    if (n == 0) return 0;
    s_->lost += n;
    s_->set_problem(why + "; " + std::to_string(n) + " events waiting were given up");
    return n;
}

std::optional<std::string> AnalyticsFile::take_problem() {
    std::lock_guard lock(s_->mutex);
    if (s_->problem.empty() || s_->problem_taken) return std::nullopt;
    s_->problem_taken = true;
    untold_.fetch_sub(1, std::memory_order_release);
    return "Analytics events are not written to " + path_ + ": " + s_->problem;
}

std::size_t AnalyticsFile::lost() const {
    std::lock_guard lock(s_->mutex);
    return s_->lost;
}

void AnalyticsFile::State::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        // A stop does not end the loop while lines are queued: they go out as one more batch
        // first.
        wake.wait(lock, [&] { return stop || !queue.empty(); });
        if (queue.empty()) break;  // stopped, with everything written
        std::deque<std::string> batch;
        batch.swap(queue);
        busy = true;
        abandoned = false;
        in_batch = batch.size();
        lock.unlock();
        write_batch(batch);
        lock.lock();
        busy = false;
        in_batch = 0;
        idle.notify_all();
    }
    ended = true;
    idle.notify_all();
}

void AnalyticsFile::State::give_up(std::size_t lines, const std::string& why) {
    std::lock_guard lock(mutex);
    if (abandoned) return;  // counted when they were given up
    lost += lines;
    set_problem(why);
}

// The file, opened to append; -1 when it cannot be opened (errno says why:
// ENXIO for a FIFO without a reader, ELOOP for a link, EISDIR for a folder)
// or is no regular file (errno 0).
int AnalyticsFile::State::open_file() {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer is for the very file that will
    // be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

void AnalyticsFile::State::write_batch(const std::deque<std::string>& lines) {
    auto why_not = [](int err) -> std::string {
        switch (err) {
            case 0:
            case ENXIO: return "it is not a regular file";
            case ELOOP: return "it is a symbolic link, which is not followed";
            case EISDIR: return "it is a folder";
            default: return std::strerror(err);
        }
    };
    // Opened afresh for each batch, so a file moved or deleted between batches is created again.
    int fd = open_file();
    if (fd < 0) {
        give_up(lines.size(), why_not(errno));
        return;
    }
    struct stat st {};
    std::size_t size = ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i] + "\n";
        // A line may fill the file exactly: with max_bytes 100 and 90 bytes used, 10 more fit and
        // 11 roll over. An empty file takes a line of any length, since rolling over would gain no
        // room.
        if (size > 0 && size + line.size() > max_bytes) {
            // Rolled over: the full file becomes the old one.
            ::close(fd);
            const std::string old = path + ".1";
            // The rename replaces an older PATH.1.
            if (std::rename(path.c_str(), old.c_str()) != 0) {
                give_up(lines.size() - i, "it cannot be moved to " + old + ": " + std::strerror(errno));
                return;
            }
            fd = open_file();
            if (fd < 0) {
                give_up(lines.size() - i, why_not(errno));
                return;
            }
            size = 0;
        }
        std::size_t done = 0;
        while (done < line.size()) {
            // A write may take only part of the line, so the loop goes on from done. A return of 0
            // is treated as an I/O error, or the loop might never end.
            const ssize_t n = g_write.load()(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // The current line and those after it are lost: failing at index 7 of 10 gives up
                // 3.
                give_up(lines.size() - i, std::strerror(n < 0 ? errno : EIO));
                ::close(fd);
                return;
            }
            done += static_cast<std::size_t>(n);
        }
        size += line.size();
        // Counted down line by line, so that give_up_waiting() does not count lines already
        // written as lost.
        std::lock_guard lock(mutex);
        if (in_batch > 0) --in_batch;
    }
    ::close(fd);
}

}  // namespace analytics
