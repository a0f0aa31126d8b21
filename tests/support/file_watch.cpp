/*
 * Puts a thin layer between SQLite and its default file layer, so that a test can count, refuse,
 * fail or hold file calls. The constructor copies the default layer, swaps in its own open and
 * access calls and registers the copy as the default. Files opened from then on carry a small
 * header and a method table that forwards to the real file, after asking the live FileWatch where
 * a rule may apply. One mutex guards the rules and counters, and one condition variable serves
 * both held writes and the test waiting for them. Connections opened before the watch was made are
 * not seen.
 */
#include "tests/support/file_watch.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string_view>

namespace cookery::testing {
namespace {

std::atomic<FileWatch*> g_watch{nullptr};
// Not cleared with the watch: a connection opened through this layer may still open files after
// the watch has gone.
sqlite3_vfs* g_real = nullptr;
// Calls inside the layer that may use the watch: it is let go only when none
// is (a thread of a store may outlive a test's watch, and then passes through).
std::atomic<int> g_inside{0};

// The watch for the length of one call, or null when there is none.
struct Use {
    FileWatch* watch;
    Use() {
        // Counted before the watch is read. The destructor clears the pointer first and reads the
        // count afterwards, so a call either gets null or is waited for; the other order would
        // leave a gap.
        ++g_inside;
        watch = g_watch.load();
    }
    ~Use() { --g_inside; }
    FileWatch* operator->() const { return watch; }
    explicit operator bool() const { return watch != nullptr; }
};

// One open file: our header, then the system layer's own file.
struct Watched {
    // Must stay the first member: SQLite holds a pointer to it, which of() casts back to the whole
    // header.
    sqlite3_file base;
    const char* name;  // SQLite keeps it alive until the file is closed
    // The real file starts right behind this header, in the room that szOsFile asks SQLite for.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

Watched* of(sqlite3_file* f) { return reinterpret_cast<Watched*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

int w_close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int w_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int w_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // `w` lives to the end of this block, so the destructor waits for a held write but not for the
    // real one below. Failing is checked before holding: a path with both rules fails at once.
    if (Use w; w) {
        if (int rc = w->write_fails(of(f)->name)) return rc;
        w->hold_write(of(f)->name);
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int w_truncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int w_sync(sqlite3_file* f, int flags) {
    // Counted before the real sync, so one that then fails is counted too.
    if (Use w; w) w->count_sync();
    return real(f)->pMethods->xSync(real(f), flags);
}
int w_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int w_lock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int w_unlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int w_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int w_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int w_sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int w_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int w_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // The log index lies beside the file as "<file>-shm": a folder that
    // takes no new file cannot make it, a full disk cannot grow it.
    const std::string shm = std::string(of(f)->name) + "-shm";
    struct stat st {};
    const bool exists = ::stat(shm.c_str(), &st) == 0;
    Use w;
    // Only a missing index is refused; one that exists can still be mapped.
    if (w && w->refused(shm.c_str()) && !exists) return SQLITE_CANTOPEN;
    // Regions count from 0, so page 1 of size 32768 needs a file of (1 + 1) * 32768 = 65536 bytes.
    // A shorter one would have to grow, which a full disk does not allow.
    if (w && extend && w->write_fails(of(f)->name) &&
        (!exists || st.st_size < static_cast<off_t>(page + 1) * size))
        return SQLITE_IOERR_SHMSIZE;
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int w_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void w_shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int w_shm_unmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int w_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int w_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// Version 3 of the table: SQLite calls the shared-memory methods from version 2 on and fetch and
// unfetch from version 3 on.
const sqlite3_io_methods kMethods = {
    3,         w_close,  w_read,   w_write,   w_truncate, w_sync,        w_size,      w_lock,  w_unlock, w_reserved,
    w_control, w_sector, w_device, w_shm_map, w_shm_lock, w_shm_barrier, w_shm_unmap, w_fetch, w_unfetch,
};

int w_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
    Watched* w = of(f);
    // SQLite passes null for a temporary file; an empty name spares the other calls a null check.
    w->name = name ? name : "";
    Use watch;
    if (name && watch && watch->refused(name)) {
        // Null methods tell SQLite that there is nothing to close after this failure.
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    if (name && watch && (flags & SQLITE_OPEN_READWRITE) && watch->read_only(name))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = g_real->xOpen(g_real, name, w->real(), flags, out_flags);
    // Follows the real file even when the open failed: SQLite closes a file whose methods are set,
    // and that close must reach the real one.
    f->pMethods = w->real()->pMethods ? &kMethods : nullptr;
    return rc;
}

int w_access(sqlite3_vfs*, const char* name, int what, int* out) {
    int rc = g_real->xAccess(g_real, name, what, out);
    Use w;
    // Without this SQLite would be told that the file is writable, against what w_open does with
    // it.
    if (rc == SQLITE_OK && what == SQLITE_ACCESS_READWRITE && w && w->read_only(name)) *out = 0;
    return rc;
}

sqlite3_vfs g_vfs;

}  // namespace

FileWatch::FileWatch() {
    previous_ = sqlite3_vfs_find(nullptr);
    g_real = previous_;
    // The copy keeps the system's other calls, such as delete and full path, so those go straight
    // through.
    g_vfs = *previous_;
    g_vfs.zName = "cookery-file-watch";
    // Room for both parts of Watched: the header and the real file behind it.
    g_vfs.szOsFile = static_cast<int>(sizeof(Watched)) + previous_->szOsFile;
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = w_open;
    g_vfs.xAccess = w_access;
    // Set before the layer is registered, so the first open through it already finds the watch.
    g_watch = this;
    sqlite3_vfs_register(&g_vfs, 1);
}

// New opens go back to the former layer first, then the watch is hidden, held writes are let go,
// and last the calls still inside are waited for. Waiting before the release would last until the
// holds time out.
FileWatch::~FileWatch() {
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(previous_, 1);
    g_watch = nullptr;
    {
        // Held writes go on; then no call may still be using this.
        std::lock_guard lock(mutex_);
        held_.clear();
    }
    held_cv_.notify_all();
    while (g_inside.load() > 0) std::this_thread::yield();
}

namespace {

void toggle(std::set<std::string>& set, const std::string& path, bool on) {
    if (on)
        set.insert(path);
    else
        set.erase(path);
}

// `name` is one of the files or a file SQLite keeps beside it ("-wal", ...).
bool one_of(const std::set<std::string>& set, std::string_view name) {
    // With "save.db" in the set, "save.db" and "save.db-wal" match, but "save.db2" does not.
    for (const std::string& p : set)
        if (name.substr(0, p.size()) == p && (name.size() == p.size() || name[p.size()] == '-')) return true;
    return false;
}

}  // namespace

void FileWatch::set_read_only(const std::string& path, bool on) {
    std::lock_guard lock(mutex_);
    toggle(read_only_, path, on);
}

void FileWatch::set_refused(const std::string& path, bool on) {
    std::lock_guard lock(mutex_);
    toggle(refused_, path, on);
}

void FileWatch::set_writes_fail(const std::string& path, bool on) { set_writes_fail(path, on ? SQLITE_FULL : 0); }

void FileWatch::set_writes_fail(const std::string& path, int rc) {
    std::lock_guard lock(mutex_);
    if (rc == SQLITE_OK)
        writes_fail_.erase(path);
    else
        writes_fail_[path] = rc;
}

// The longest hold is shared by all paths: each call replaces it, for writes that begin to wait
// afterwards.
void FileWatch::set_held(const std::string& path, bool on, std::chrono::milliseconds longest) {
    {
        std::lock_guard lock(mutex_);
        toggle(held_, path, on);
        longest_hold_ = longest;
    }
    held_cv_.notify_all();
}

// Looks at writes held at this moment; one that was held and has gone on does not count.
bool FileWatch::wait_held(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return held_cv_.wait_for(lock, timeout, [&] { return holding_ > 0; });
}

int FileWatch::holding() const {
    std::lock_guard lock(mutex_);
    return holding_;
}

// A running total that does not go down when a write is let go; 0 for a thread without held
// writes.
int FileWatch::held_on(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    auto it = held_count_.find(thread);
    return it == held_count_.end() ? 0 : it->second;
}

// Matches the exact path, unlike the other rules, so the files beside it stay writable.
bool FileWatch::read_only(const char* path) const {
    std::lock_guard lock(mutex_);
    return read_only_.count(path) > 0;
}

bool FileWatch::refused(const char* path) const {
    std::lock_guard lock(mutex_);
    return one_of(refused_, path);
}

int FileWatch::write_fails(const char* path) const {
    std::lock_guard lock(mutex_);
    std::string_view name = path;
    // The first match in path order wins: with rules for "a.db" and "a.db-wal", a write to
    // "a.db-wal" gets the code of "a.db".
    for (auto& [p, rc] : writes_fail_)
        if (name.substr(0, p.size()) == p && (name.size() == p.size() || name[p.size()] == '-')) return rc;
    return SQLITE_OK;
}

void FileWatch::hold_write(const char* path) {
    std::unique_lock lock(mutex_);
    if (!one_of(held_, path)) return;
    ++holding_;
    ++held_count_[std::this_thread::get_id()];
    // Wakes wait_held, which sleeps on the same condition variable.
    held_cv_.notify_all();
    // The mutex is free during the wait, so set_held can take the path out; at the time limit the
    // write goes on although the path is still held.
    held_cv_.wait_for(lock, longest_hold_, [&] { return !one_of(held_, path); });
    --holding_;
}

void FileWatch::count_sync() {
    std::lock_guard lock(mutex_);
    ++syncs_[std::this_thread::get_id()];
}

int FileWatch::syncs_on(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    auto it = syncs_.find(thread);
    return it == syncs_.end() ? 0 : it->second;
}

// With 2 syncs on `thread` and 3 and 1 on two others the result is 4.
int FileWatch::syncs_off(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& [id, count] : syncs_)
        if (id != thread) n += count;
    return n;
}

}  // namespace cookery::testing
