#pragma once
// SQLite's file calls as a test sees and steers them. While a FileWatch
// lives, SQLite's default file layer is a thin one over the system's that
// - counts syncs (fsync/fdatasync) per thread;
// - opens chosen files for reading only, as SQLite finds a file the user
//   may not write (tests run as root, where file modes stop no write);
// - refuses to open chosen files, as a folder that allows no new file;
// - makes writes to chosen files fail, as a full disk does.
// Files are named by the full path SQLite opens them under.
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
    void set_refused(const std::string& path, bool on = true);
    // Writes to `path` and to the files SQLite keeps beside it (-wal, ...).
    void set_writes_fail(const std::string& path, bool on = true);

    int syncs_on(std::thread::id thread) const;
    // Syncs of every other thread than `thread`.
    int syncs_off(std::thread::id thread) const;

    // For the file layer.
    bool read_only(const char* path) const;
    bool refused(const char* path) const;
    bool writes_fail(const char* path) const;
    void count_sync();

private:
    mutable std::mutex mutex_;
    std::set<std::string> read_only_, refused_, writes_fail_;
    std::map<std::thread::id, int> syncs_;
    sqlite3_vfs* previous_ = nullptr;
};

}  // namespace cookery::testing
