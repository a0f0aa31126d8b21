#include "engine/store/write_queue.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/store/change_writer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// How long one attempt waits for the lock inside SQLite, and the pauses
// between attempts (growing while the lock stays).
constexpr int kAttemptWaitMs = 200;
constexpr auto kFirstPause = 50ms;
constexpr auto kLongestPause = 1000ms;

bool is_busy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

WriteQueue::WriteQueue(std::string path) : path_(std::move(path)) { thread_ = std::thread([this] { run(); }); }

WriteQueue::~WriteQueue() {
    if (thread_.joinable()) finish(0ms);
}

void WriteQueue::push(StoreChange change) {
    {
        std::lock_guard lock(mutex_);
        changes_.push_back(std::move(change));
    }
    wake_.notify_one();
}

bool WriteQueue::empty() const {
    std::lock_guard lock(mutex_);
    return changes_.empty();
}

std::size_t WriteQueue::size() const {
    std::lock_guard lock(mutex_);
    return changes_.size();
}

std::optional<StoreChange> WriteQueue::find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        if (it->op == StoreChange::Op::DeleteAll || it->key == key) return *it;
    return std::nullopt;
}

bool WriteQueue::wait_written(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return written_.wait_for(lock, timeout, [&] { return changes_.empty(); });
}

std::vector<StoreChange> WriteQueue::finish(std::chrono::milliseconds wait) {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        give_up_ = std::chrono::steady_clock::now() + wait;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    return std::vector<StoreChange>(std::make_move_iterator(changes_.begin()), std::make_move_iterator(changes_.end()));
}

std::vector<std::string> WriteQueue::take_news() {
    std::lock_guard lock(mutex_);
    return std::exchange(news_, {});
}

void WriteQueue::run() {
    sqlite3* db = nullptr;
    ChangeWriter writer;
    auto pause = kFirstPause;
    bool failing = false;

    auto attempt = [&](const std::vector<StoreChange>& batch, std::string* why) -> int {
        if (!db) {
            int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            if (rc != SQLITE_OK || !writer.prepare(db)) {
                *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
                writer.release();
                sqlite3_close_v2(db);
                db = nullptr;
                return rc == SQLITE_OK ? SQLITE_ERROR : rc;
            }
            sqlite3_busy_timeout(db, kAttemptWaitMs);
        }
        return writer.write_all(batch, why);
    };

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !changes_.empty(); });
        if (changes_.empty()) break;  // stopping, nothing left
        std::vector<StoreChange> batch(changes_.begin(), changes_.end());
        lock.unlock();
        std::string why;
        int rc = attempt(batch, &why);
        lock.lock();
        if (rc == SQLITE_OK) {
            changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
            pause = kFirstPause;
            if (changes_.empty()) {
                news_.push_back("settings: the kept changes are written to " + path_);
                failing = false;
                written_.notify_all();
            }
            continue;
        }
        if (!is_busy(rc) && !failing) {
            failing = true;
            news_.push_back("settings: writing the kept changes to " + path_ + " failed (" + why +
                            "); they stay kept and are tried again");
        }
        // Closing waits for a lock to go; a failure other than a lock is
        // not waited out.
        const bool locked = is_busy(rc);
        auto given_up = [&] { return stop_ && (!locked || std::chrono::steady_clock::now() >= give_up_); };
        if (given_up()) break;
        auto until = std::chrono::steady_clock::now() + pause;
        if (stop_) until = std::min(until, give_up_);
        // Closing wakes a failing writer for one last attempt.
        wake_.wait_until(lock, until, given_up);
        pause = std::min(pause * 2, kLongestPause);
    }
    lock.unlock();
    writer.release();
    if (db) sqlite3_close_v2(db);
}

}  // namespace engine
