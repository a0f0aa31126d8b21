#pragma once
// SQLite's file calls as a test sees and steers them. While a FileWatch
// lives, SQLite's default file layer is a thin one over the system's that
// - counts syncs (fsync/fdatasync) per thread;
// - opens chosen files for reading only, as SQLite finds a file the user
//   may not write (tests run as root, where file modes stop no write);
// - refuses to open chosen files, as a folder that allows no new file;
// - makes writes to chosen files fail, as a full disk (or a failing disk)
//   does: their log index (-shm) cannot grow either;
// - holds writes to chosen files, as a frozen file system does, until let go.
// Files are named by the full path SQLite opens them under.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct sqlite3_vfs;

namespace cookery::testing {

class FileWatch {
public:
    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    void set_read_only(const std::string& path, bool on = true);
    // And the files named as `path` followed by "-" and more (a save's new
    // file); refusing "X-shm" keeps the log index of X from being made.
    void set_refused(const std::string& path, bool on = true);
    // Writes to `path` and to the files SQLite keeps beside it (-wal, ...)
    // fail with `rc` (SQLITE_FULL: a full disk; SQLITE_IOERR_WRITE: an I/O
    // error); its log index cannot grow.
    void set_writes_fail(const std::string& path, bool on = true);
    void set_writes_fail(const std::string& path, int rc);
    // Writes to `path` and the files beside it wait until set_held(path,
    // false), or at most `longest` (then they go on).
    void set_held(const std::string& path, bool on = true,
                  std::chrono::milliseconds longest = std::chrono::milliseconds(30000));
    // Waits until some write is held; false when none came in time.
    bool wait_held(std::chrono::milliseconds timeout);
    // Writes held so far on `thread`.
    int held_on(std::thread::id thread) const;
    // Writes held right now.
    int holding() const;

    int syncs_on(std::thread::id thread) const;
    // Syncs of every other thread than `thread`.
    int syncs_off(std::thread::id thread) const;

    // For the file layer.
    bool read_only(const char* path) const;
    bool refused(const char* path) const;
    // SQLITE_OK, or the code a write to `path` fails with.
    int write_fails(const char* path) const;
    void hold_write(const char* path);
    void count_sync();

private:
    mutable std::mutex mutex_;
    std::condition_variable held_cv_;
    std::set<std::string> read_only_, refused_, held_;
    std::map<std::string, int> writes_fail_;
    std::chrono::milliseconds longest_hold_{30000};
    int holding_ = 0;
    std::map<std::thread::id, int> held_count_;
    std::map<std::thread::id, int> syncs_;
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace cookery::testing
