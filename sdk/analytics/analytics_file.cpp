#include "sdk/analytics/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace analytics {

AnalyticsFile::AnalyticsFile(std::string path, std::size_t max_bytes)
    : path_(std::move(path)), max_bytes_(max_bytes), thread_([this] { run(); }) {}

AnalyticsFile::~AnalyticsFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::lock_guard lock(mutex_);
    if (!problem_.empty() && !problem_taken_) untold_.fetch_sub(1, std::memory_order_release);
}

void AnalyticsFile::set_problem(std::string why) {
    if (!problem_.empty()) return;
    problem_ = std::move(why);
    untold_.fetch_add(1, std::memory_order_release);
}

void AnalyticsFile::write(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueued) {
            ++lost_;
            if (problem_.empty()) set_problem("more than " + std::to_string(kMaxQueued) + " events wait to be written");
            return;
        }
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsFile::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

std::optional<std::string> AnalyticsFile::take_problem() {
    std::lock_guard lock(mutex_);
    if (problem_.empty() || problem_taken_) return std::nullopt;
    problem_taken_ = true;
    untold_.fetch_sub(1, std::memory_order_release);
    return "Analytics events are not written to " + path_ + ": " + problem_;
}

std::size_t AnalyticsFile::lost() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

void AnalyticsFile::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopped, with everything written
        std::deque<std::string> batch;
        batch.swap(queue_);
        busy_ = true;
        lock.unlock();
        write_batch(batch);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void AnalyticsFile::give_up(std::size_t lines, const std::string& why) {
    std::lock_guard lock(mutex_);
    lost_ += lines;
    set_problem(why);
}

// The file, opened to append; -1 when it cannot be opened (errno says why:
// ENXIO for a FIFO without a reader, ELOOP for a link, EISDIR for a folder)
// or is no regular file (errno 0).
int AnalyticsFile::open_file() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

void AnalyticsFile::write_batch(const std::deque<std::string>& lines) {
    auto why_not = [](int err) -> std::string {
        switch (err) {
            case 0:
            case ENXIO: return "it is not a regular file";
            case ELOOP: return "it is a symbolic link, which is not followed";
            case EISDIR: return "it is a folder";
            default: return std::strerror(err);
        }
    };
    int fd = open_file();
    if (fd < 0) {
        give_up(lines.size(), why_not(errno));
        return;
    }
    struct stat st {};
    std::size_t size = ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = lines[i] + "\n";
        if (size > 0 && size + line.size() > max_bytes_) {
            // Rolled over: the full file becomes the old one.
            ::close(fd);
            const std::string old = path_ + ".1";
            if (std::rename(path_.c_str(), old.c_str()) != 0) {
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
            const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                give_up(lines.size() - i, std::strerror(n < 0 ? errno : EIO));
                ::close(fd);
                return;
            }
            done += static_cast<std::size_t>(n);
        }
        size += line.size();
    }
    ::close(fd);
}

}  // namespace analytics
