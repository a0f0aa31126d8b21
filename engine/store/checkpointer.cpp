#include "engine/store/checkpointer.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

Checkpointer::Checkpointer(std::string path, std::chrono::milliseconds pause)
    : path_(std::move(path)), pause_(pause) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void Checkpointer::request() {
    {
        std::lock_guard lock(mutex_);
        if (asked_) return;
        asked_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::vector<std::string> Checkpointer::take_news() {
    std::lock_guard lock(mutex_);
    return std::exchange(news_, {});
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    bool failing = false;
    auto last = std::chrono::steady_clock::time_point{};
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || asked_; });
        // What is left at the end is folded in by the store's own close.
        if (wake_.wait_until(lock, last + pause_, [&] { return stop_; })) break;
        asked_ = false;
        lock.unlock();
        int rc = SQLITE_OK;
        if (!db) {
            rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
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
            news_.push_back("settings: folding the write-ahead log back into " + path_ + " failed (" + why +
                            "); the values are safe in the log and it is tried again");
        failing = failed;
        if (failed && db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    lock.unlock();
    if (db) sqlite3_close_v2(db);
}

}  // namespace engine
