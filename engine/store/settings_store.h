#pragma once
// The stored settings: typed int, float and string keys kept in one SQLite
// file (table "settings": key, kind, value).
//
// - Every set is its own committed transaction in the file's write-ahead
//   log, so a value survives a killed game without flush(), once written.
//   The game's thread does not wait for the disk: a change is handed to the
//   store's writer thread (WriteQueue), which commits it in order, and reads
//   answer from what is queued until it is written; commits are not synced
//   one by one, and the syncs that fold the log back into the file (a
//   checkpoint, asked for when the log grows and by flush()) run on another
//   thread of the store (Checkpointer). A killed game loses what was still
//   queued (normally the changes of its last moments); a power cut may lose
//   the last moments too; the file stays sound.
// - Each key holds one value of one kind. Reading a key as another kind than
//   it was stored with (get_int on a string key, say) returns the default;
//   has_key still reports it, and a set of another kind replaces it. Both
//   say so with a warning line naming the key (a read once per key).
// - A float is stored only when it is finite: set_float of NaN or an
//   infinity is refused with a warning naming the key, and a stored float
//   that is not finite or too large for a float reads as the default, with
//   a warning.
// - While another program holds the file's write lock, the writer keeps the
//   changes (reads see them) and writes them as soon as the lock goes. The
//   log says so once. A write that fails for another reason (a full disk, a
//   file made read-only) is kept the same way, with an error line once.
//   Closing the store waits a little for the lock (close_wait; a write that
//   blocks in the file system is not waited for longer); what is still
//   unwritten then is kept in "<file>.kept" (KeptChanges) and written at the
//   next start, merged to the last change of each key, in one transaction.
// - A file that is not a database, is corrupt, holds some other schema or
//   cannot be written by SQLite although the system lets us write it (a
//   newer file format, say) is reported with an error line naming it,
//   renamed aside as "<file>.damaged-<UTC time>" (never deleted or
//   overwritten), and a fresh store is created in its place. When even that
//   fails the store lives in memory for this run, and says so in the log; a
//   file that is sound but cannot be written keeps its values there.
// - A sound file that cannot be written is read as it lies: the system lets
//   us only read it (no write permission, a read-only file system), a write
//   fails on opening (switching it to the write-ahead log on a full disk or
//   an I/O error), or the files SQLite keeps beside it cannot be made (a
//   folder the game cannot write, a full disk, "<file>-wal" a folder; then
//   SQLite reads the file alone, as immutable). Its values are copied into
//   memory and changes stay there for the run, the log says so once, and on
//   closing they are kept in "<file>.kept" where the folder allows (the loss
//   is said, naming the keys, where it does not), for a start that can
//   write the file.
// - Keys are outside input: they only ever reach SQL as bound parameters.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/change_writer.h"
#include "engine/store/store_change.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Checkpointer;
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

    // Several sets at once, each as set_int, set_float or set_string would
    // make it (the same warnings; a float that is not finite is refused),
    // written in one transaction: the keys are in the file together, or (a
    // locked or failing file) kept together.
    struct Setting {
        enum class Kind { Int, Float, String };
        Setting(std::string_view k, int v) : key(k), kind(Kind::Int), int_value(v) {}
        Setting(std::string_view k, float v) : key(k), kind(Kind::Float), float_value(v) {}
        Setting(std::string_view k, std::string_view v) : key(k), kind(Kind::String), text(v) {}
        std::string_view key;
        Kind kind;
        int int_value = 0;
        float float_value = 0;
        std::string_view text;
    };
    void set_all(std::initializer_list<Setting> settings);

    bool has_key(std::string_view key) const;
    // The value under `key` as text, whatever its kind ("135", "0.5",
    // "3,4,"), for tools and play scripts; nullopt when the key is absent.
    std::optional<std::string> text_of(std::string_view key) const;
    // True when the key was there.
    bool delete_key(std::string_view key);
    void delete_all();
    // Writes are already durable; this asks the store's thread to fold the
    // write-ahead log back into the file (without waiting for it).
    void flush();

    // Changes with every change made through this store (a set, a delete,
    // kept changes taken in at the start), and is never the same for two
    // stores: what was read stands while it stays. (What another program
    // writes to the file does not change it.)
    std::uint64_t version() const { return version_.load(std::memory_order_relaxed); }

    // The file this store was asked to open ("" for a store made in memory).
    const std::string& path() const { return path_; }
    // True when the values live in memory only (asked for, or a fallback,
    // or read from a file that cannot be written).
    bool is_in_memory() const { return memory_; }
    // True when the values were read from a file that cannot be written:
    // changes stay in memory and go to "<file>.kept" on closing.
    bool is_read_only() const { return read_only_; }
    // Where a damaged file was moved to on opening ("" when none was).
    const std::string& damaged_copy() const { return damaged_copy_; }

    // Changes not written to the file yet: queued for the writer, or kept
    // because the file is locked or failing.
    std::size_t kept_changes() const;
    // Waits until every change is written or the time passes; true when
    // nothing is left unwritten.
    bool wait_written(std::chrono::milliseconds timeout);
    // Waits until every change made so far was written or tried once (and
    // found locked or failing, which the log then says), or the time passes.
    bool wait_tried(std::chrono::milliseconds timeout);

    // How long closing waits for a locked file (or a write that blocks)
    // before it gives kept changes up.
    std::chrono::milliseconds close_wait{3000};

private:
    struct InMemoryTag {};
    explicit SettingsStore(InMemoryTag);

    // Damaged: set aside. Unwritable: sound, but SQLite cannot write it
    // (set aside too, or read when it cannot be moved). ReadOnly: sound
    // (as far as it could be read) but cannot be written now: read as it is.
    enum class OpenResult { Ok, Damaged, Unwritable, ReadOnly, Failed };
    OpenResult open_file(std::string& why);
    bool open_memory();
    // A memory store holding the values of the file, which is not changed;
    // `reason` says why the file cannot be written, for the log.
    bool open_read_only(std::string& why, const std::string& reason);
    bool prepare_statements(std::string& why);
    void close();
    bool set_aside(const std::string& why);
    void report(std::string_view what) const;

    // Queues changes for the writer (written in one transaction), or makes
    // them in memory; the caller holds mutex_.
    void apply(std::vector<StoreChange> changes);
    void apply(StoreChange change);
    void put(StoreChange change);
    // The change a setting makes; false (with the warning) for a float that
    // is not finite.
    static bool change_of(const Setting& s, StoreChange& out);
    // Warns of a key that held a value of another kind; the caller holds mutex_.
    void warn_kind_change(const StoreChange& change) const;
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
    // Waits on the write queue (when there is one) by `wait`, then tells what its thread has to say.
    bool wait_queue(bool (WriteQueue::*wait)(std::chrono::milliseconds), std::chrono::milliseconds timeout);
    // Closing: what is still kept goes to the file beside (KeptChanges).
    void close_queue();
    // Keeps `left` in the file beside; `reason` says why they are not in the
    // store's file ("stayed locked by another program").
    void keep_beside(std::vector<StoreChange> left, const std::string& reason);
    // Opening: changes kept beside from an earlier run are written (or kept).
    void take_kept();

    std::string path_;
    std::string damaged_copy_;
    bool memory_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    ChangeWriter writer_;
    std::unique_ptr<Checkpointer> checkpointer_;  // for a file in write-ahead-log mode
    std::unique_ptr<WriteQueue> queue_;           // the writer of a file in write-ahead-log mode
    bool read_only_ = false;
    std::string unwritable_ = "is read-only";  // why a read-only store's file cannot be written, for the log
    std::vector<StoreChange> unsaved_;  // a read-only store's changes, for the file beside
    mutable std::set<std::string, std::less<>> told_kind_;
    std::atomic<std::uint64_t> version_;
    mutable std::mutex mutex_;
};

}  // namespace engine
