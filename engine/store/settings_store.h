#pragma once
// The stored settings: typed int, float and string keys kept in one SQLite
// file (table "settings": key, kind, value).
//
// - Every set is its own committed transaction, so a value survives a crash
//   or a kill without flush(); flush() only folds the write-ahead log back
//   into the main file.
// - Each key holds one value of one kind. Reading a key as another kind than
//   it was stored with (get_int on a string key, say) returns the default;
//   has_key still reports it, and a set of another kind replaces it.
// - A file that is not a database, is corrupt or holds some other schema is
//   reported with an error line naming it, renamed aside as
//   "<file>.damaged-<UTC time>" (never deleted or overwritten), and a fresh
//   store is created in its place. When even that fails the store lives in
//   memory for this run, and says so in the log.
// - Keys are outside input: they only ever reach SQL as bound parameters.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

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

    template <class Bind>
    void put(std::string_view key, const char* kind, Bind bind_value);

    std::string path_;
    std::string damaged_copy_;
    bool memory_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* del_all_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace engine
