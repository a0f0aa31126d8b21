#pragma once
// The stored settings: typed int, float and string keys kept in one SQLite
// file (table "settings": key, kind, value).
//
// - Every set is its own committed transaction, so a value survives a crash
//   or a kill without flush(); flush() only folds the write-ahead log back
//   into the main file.
// - Each key holds one value of one kind. Reading a key as another kind than
//   it was stored with (get_int on a string key, say) returns the default;
//   has_key still reports it, and a set of another kind replaces it. Both
//   say so with a warning line naming the key (a read once per key).
// - While another program holds the file's write lock, a set does not wait
//   for it: the change is kept (reads see it) and a writer thread of the
//   store writes it as soon as the lock goes. The log says so once. Closing
//   the store waits a little for the lock; what is still unwritten then is
//   kept in "<file>.kept" (KeptChanges) and written at the next start.
// - A file that is not a database, is corrupt or holds some other schema is
//   reported with an error line naming it, renamed aside as
//   "<file>.damaged-<UTC time>" (never deleted or overwritten), and a fresh
//   store is created in its place. When even that fails the store lives in
//   memory for this run, and says so in the log.
// - Keys are outside input: they only ever reach SQL as bound parameters.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/change_writer.h"
#include "engine/store/store_change.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WriteQueue;

class SettingsStore {
public:
    // Opens or creates the store file at `path`, creating its folders.
    // Never throws; see above for what happens when the file is damaged.
    explicit SettingsStore(const std::string& path);
    // A store that lives in memory only (nothing is written anywhere).
    static std::unique_ptr<SettingsStore> in_memory();
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int get_int(std::string_view key, int def = 0) const;
    float get_float(std::string_view key, float def = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view def = "") const;

    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    bool has_key(std::string_view key) const;
    // The value under `key` as text, whatever its kind ("135", "0.5",
    // "3,4,"), for tools and play scripts; nullopt when the key is absent.
    std::optional<std::string> text_of(std::string_view key) const;
    // True when the key was there.
    bool delete_key(std::string_view key);
    void delete_all();
    // Writes are already durable; this checkpoints the write-ahead log.
    void flush();

    // The file this store was asked to open ("" for a store made in memory).
    const std::string& path() const { return path_; }
    // True when the values live in memory only (asked for, or a fallback).
    bool is_in_memory() const { return memory_; }
    // Where a damaged file was moved to on opening ("" when none was).
    const std::string& damaged_copy() const { return damaged_copy_; }

    // Changes kept because the file was locked, not yet written.
    std::size_t kept_changes() const;
    // Waits until every kept change is written or the time passes; true
    // when nothing is left unwritten.
    bool wait_written(std::chrono::milliseconds timeout);

    // How long closing waits for a locked file before it gives kept
    // changes up.
    std::chrono::milliseconds close_wait{3000};

private:
    struct InMemoryTag {};
    explicit SettingsStore(InMemoryTag);

    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult open_file(std::string& why);
    bool open_memory();
    bool prepare_statements(std::string& why);
    void close();
    bool set_aside(const std::string& why);
    void report(std::string_view what) const;

    // Writes or keeps one change; the caller holds mutex_.
    void apply(StoreChange change);
    void put(StoreChange change);
    // What the game sees under `key`, kept changes first; nullopt when
    // absent. The caller holds mutex_.
    struct Stored {
        std::string kind;
        int type = 0;  // SQLite's type of the value (a damaged row may not match its kind)
        std::int64_t int_value = 0;
        double float_value = 0;
        std::string text;
    };
    std::optional<Stored> lookup(std::string_view key) const;
    // A warning, once per key, that `key` is read as another kind than it holds.
    void warn_kind(std::string_view key, std::string_view wanted, std::string_view held) const;
    void tell_news() const;
    // Closing: what is still kept goes to the file beside (KeptChanges).
    void close_queue();
    // Opening: changes kept beside from an earlier run are written (or kept).
    void take_kept();

    std::string path_;
    std::string damaged_copy_;
    bool memory_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    ChangeWriter writer_;
    std::unique_ptr<WriteQueue> queue_;  // made when the file is first found locked
    bool told_locked_ = false;
    mutable std::set<std::string, std::less<>> told_kind_;
    mutable std::mutex mutex_;
};

}  // namespace engine
