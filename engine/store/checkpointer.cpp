#include "engine/store/checkpointer.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace engine {

struct Checkpointer::State {
    State(std::string p, std::chrono::milliseconds w) : path(std::move(p)), pause(w) {}
    void run();

    const std::string path;
    const std::chrono::milliseconds pause;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended_cv;
    bool asked = false;
    bool stop = false;
    bool ended = false;
    std::vector<std::string> news;
};

Checkpointer::Checkpointer(std::string path, std::chrono::milliseconds pause)
    : s_(std::make_shared<State>(std::move(path), pause)) {}

Checkpointer::~Checkpointer() {
    std::unique_lock lock(s_->mutex);
    s_->stop = true;
    s_->wake.notify_one();
    if (!thread_.joinable()) return;
    const bool ended = s_->ended_cv.wait_for(lock, close_wait, [&] { return s_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void Checkpointer::request() {
    {
        std::lock_guard lock(s_->mutex);
        if (s_->asked || s_->stop) return;
        s_->asked = true;
        if (!thread_.joinable()) thread_ = std::thread([s = s_] { s->run(); });
    }
    s_->wake.notify_one();
}

std::vector<std::string> Checkpointer::take_news() {
    std::lock_guard lock(s_->mutex);
    return std::exchange(s_->news, {});
}

void Checkpointer::State::run() {
    sqlite3* db = nullptr;
    bool failing = false;
    auto last = std::chrono::steady_clock::time_point{};
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stop || asked; });
        // What is left at the end is folded in by the store's own close.
        if (wake.wait_until(lock, last + pause, [&] { return stop; })) break;
        asked = false;
        lock.unlock();
        int rc = SQLITE_OK;
        if (!db) {
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            // The store's connection is the one that tidies the log on closing.
            if (rc == SQLITE_OK) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // A connection finds the log only on its first read; until then
            // a checkpoint has nothing to do.
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        }
        // A passive checkpoint waits for nobody: what readers still need stays in the log.
        if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Another program checkpointing meanwhile is no failure: the next ask tries again.
        bool failed = rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY;
        std::string why = !failed ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        lock.lock();
        last = std::chrono::steady_clock::now();
        if (failed && !failing)
            news.push_back("settings: folding the write-ahead log back into " + path + " failed (" + why +
                           "); the values are safe in the log and it is tried again");
        failing = failed;
        if (failed && db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    lock.unlock();
    if (db) sqlite3_close_v2(db);
    lock.lock();
    ended = true;
    ended_cv.notify_all();
}

}  // namespace engine
