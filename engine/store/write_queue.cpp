#include "engine/store/write_queue.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/store/change_writer.h"
#include "engine/store/checkpointer.h"
#include "engine/store/kept_changes.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long one attempt waits for the lock inside SQLite, and the pauses
// between attempts (growing while the lock stays).
constexpr int kAttemptWaitMs = 200;
constexpr auto kFirstPause = 50ms;
constexpr auto kLongestPause = 1000ms;
// How much longer than its own wait closing gives the last attempt.
constexpr auto kLastAttempt = std::chrono::milliseconds(kAttemptWaitMs) + 300ms;

// How many pages the write-ahead log may hold before the store's thread is
// asked to fold it back (SQLite's own default).
constexpr int kCheckpointPages = 1000;

bool is_busy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

std::string what_of(const std::vector<StoreChange>& changes) {
    if (changes.size() > 1) return "writing " + std::to_string(changes.size()) + " changes";
    if (changes.empty()) return "writing nothing";
    const StoreChange& c = changes.front();
    switch (c.op) {
        case StoreChange::Op::Put: return "writing \"" + c.key + "\"";
        case StoreChange::Op::Delete: return "deleting \"" + c.key + "\"";
        default: return "deleting every key";
    }
}

struct WriteQueue::State {
    struct Group {
        std::uint64_t seq;
        std::vector<StoreChange> changes;
        std::string then_remove;  // a file of kept changes, removed once these are written
    };
    enum class Trouble { None, Locked, Failing };

    State(std::string p, Checkpointer* c) : path(std::move(p)), checkpointer(c) {}

    const std::string path;
    Checkpointer* checkpointer;  // null once the queue is let go
    std::mutex mutex;
    std::condition_variable wake;      // new changes, or stop
    std::condition_variable progress;  // a batch written or tried
    std::condition_variable ended_cv;
    std::deque<Group> groups;
    std::size_t size = 0;
    std::uint64_t pushed = 0;  // the last group's seq
    std::uint64_t tried = 0;   // every group up to this seq was written or tried
    std::vector<News> news;
    Trouble trouble = Trouble::None;
    bool told_locked = false;
    bool told_failing = false;
    bool stop = false;
    bool abandoned = false;  // finish() let the thread go with a write under way
    bool ended = false;
    Clock::time_point give_up{};

    static int log_grown(void* state, sqlite3*, const char*, int pages) {
        auto* s = static_cast<State*>(state);
        if (pages < kCheckpointPages) return SQLITE_OK;
        std::lock_guard lock(s->mutex);
        if (s->checkpointer) s->checkpointer->request();
        return SQLITE_OK;
    }

    void run();
};

WriteQueue::WriteQueue(std::string path, Checkpointer* checkpointer)
    : s_(std::make_shared<State>(std::move(path), checkpointer)) {}

WriteQueue::~WriteQueue() {
    if (thread_.joinable()) finish(0ms);
}

void WriteQueue::push(std::vector<StoreChange> changes) { push_kept(std::move(changes), ""); }

void WriteQueue::push_kept(std::vector<StoreChange> changes, std::string file) {
    if (changes.empty()) return;
    {
        std::lock_guard lock(s_->mutex);
        s_->size += changes.size();
        s_->groups.push_back({++s_->pushed, std::move(changes), std::move(file)});
        // The thread starts with the first change: a store that is only
        // read, or opened for a moment, has none.
        if (!thread_.joinable() && !s_->stop) thread_ = std::thread([s = s_] { s->run(); });
    }
    s_->wake.notify_one();
}

bool WriteQueue::empty() const {
    std::lock_guard lock(s_->mutex);
    return s_->groups.empty();
}

std::size_t WriteQueue::size() const {
    std::lock_guard lock(s_->mutex);
    return s_->size;
}

std::optional<StoreChange> WriteQueue::find(std::string_view key) const {
    std::lock_guard lock(s_->mutex);
    for (auto g = s_->groups.rbegin(); g != s_->groups.rend(); ++g)
        for (auto it = g->changes.rbegin(); it != g->changes.rend(); ++it)
            if (it->op == StoreChange::Op::DeleteAll || it->key == key) return *it;
    return std::nullopt;
}

bool WriteQueue::wait_written(std::chrono::milliseconds timeout) {
    std::unique_lock lock(s_->mutex);
    return s_->progress.wait_for(lock, timeout, [&] { return s_->groups.empty(); });
}

bool WriteQueue::wait_tried(std::chrono::milliseconds timeout) {
    std::unique_lock lock(s_->mutex);
    const std::uint64_t target = s_->pushed;
    return s_->progress.wait_for(lock, timeout, [&] { return s_->tried >= target || s_->ended; });
}

std::vector<StoreChange> WriteQueue::finish(std::chrono::milliseconds wait) {
    std::unique_lock lock(s_->mutex);
    if (!s_->stop) {
        s_->stop = true;
        s_->give_up = Clock::now() + wait;
    }
    s_->wake.notify_all();
    if (thread_.joinable()) {
        const bool ended = s_->ended_cv.wait_until(lock, s_->give_up + kLastAttempt, [&] { return s_->ended; });
        if (!ended) {
            // The write under way blocks in the file system: the thread is
            // let go with its own share of the state and ends when it returns.
            s_->abandoned = true;
            s_->checkpointer = nullptr;
        }
        lock.unlock();
        if (ended)
            thread_.join();
        else
            thread_.detach();
        lock.lock();
    }
    std::vector<StoreChange> left;
    left.reserve(s_->size);
    for (auto& g : s_->groups)
        if (g.then_remove.empty())  // else still in their own file
            left.insert(left.end(), g.changes.begin(), g.changes.end());
    return left;
}

std::string WriteQueue::why_left() const {
    std::lock_guard lock(s_->mutex);
    if (s_->abandoned) return "did not take the last writes in time (its disk does not answer)";
    return s_->trouble == State::Trouble::Failing ? "could not be written" : "stayed locked by another program";
}

std::vector<WriteQueue::News> WriteQueue::take_news() {
    std::lock_guard lock(s_->mutex);
    return std::exchange(s_->news, {});
}

void WriteQueue::State::run() {
    sqlite3* db = nullptr;
    ChangeWriter writer;
    auto pause = kFirstPause;

    auto attempt = [&](const std::vector<StoreChange>& batch, std::string* why) -> int {
        if (!db) {
            int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            if (rc != SQLITE_OK || !writer.prepare(db)) {
                *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
                writer.release();
                sqlite3_close_v2(db);
                db = nullptr;
                return rc == SQLITE_OK ? SQLITE_ERROR : rc;
            }
            sqlite3_busy_timeout(db, kAttemptWaitMs);
            // The store's own connection tidies the log on closing.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // A commit that is not synced still survives a killed game; the
            // syncs come with the checkpoints.
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            sqlite3_wal_hook(db, log_grown, this);
        }
        return writer.write_all(batch, why);
    };

    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stop || !groups.empty(); });
        if (groups.empty()) break;  // stopping, nothing left
        // Everything queued, in one transaction; changes kept from an
        // earlier run in one of their own.
        std::vector<StoreChange> batch;
        batch.reserve(size);
        std::size_t count = 0;
        std::string then_remove;
        for (auto& g : groups) {
            if (count > 0 && !g.then_remove.empty()) break;
            batch.insert(batch.end(), g.changes.begin(), g.changes.end());
            ++count;
            if (!g.then_remove.empty()) {
                then_remove = g.then_remove;
                break;
            }
        }
        const std::uint64_t last = groups[count - 1].seq;
        const std::string what = what_of(groups.front().changes);
        lock.unlock();
        std::string why;
        int rc = attempt(batch, &why);
        if (rc == SQLITE_OK && !then_remove.empty()) std::remove(then_remove.c_str());
        lock.lock();
        tried = std::max(tried, last);
        if (abandoned) break;
        if (rc == SQLITE_OK) {
            groups.erase(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(count));
            size -= batch.size();
            pause = kFirstPause;
            if (groups.empty() && trouble != Trouble::None) {
                news.push_back({LogLevel::Info, "settings: the kept changes are written to " + path});
                trouble = Trouble::None;
            }
            progress.notify_all();
            continue;
        }
        const bool locked = is_busy(rc);
        if (locked && !told_locked) {
            told_locked = true;
            news.push_back({LogLevel::Warning,
                            "settings: " + path +
                                " is locked by another program; changes are kept and written as soon as it is free"});
        } else if (!locked && !told_failing) {
            told_failing = true;
            news.push_back({LogLevel::Error, "settings: " + what + " failed in " + path + " (" + why +
                                                 "); it and later changes are kept, tried again, and kept in " +
                                                 KeptChanges::path_for(path) + " if the game closes first"});
        }
        trouble = locked ? Trouble::Locked : Trouble::Failing;
        progress.notify_all();
        // Closing waits for a lock to go; a failure other than a lock is
        // not waited out.
        auto given_up = [&] { return stop && (!locked || Clock::now() >= give_up); };
        if (given_up()) break;
        auto until = Clock::now() + pause;
        if (stop) until = std::min(until, give_up);
        // Closing wakes a failing writer for one last attempt.
        wake.wait_until(lock, until, given_up);
        pause = std::min(pause * 2, kLongestPause);
    }
    lock.unlock();
    writer.release();
    if (db) sqlite3_close_v2(db);
    lock.lock();
    ended = true;
    ended_cv.notify_all();
    progress.notify_all();
}

}  // namespace engine
