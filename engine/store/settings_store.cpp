#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/checkpointer.h"
#include "engine/store/kept_changes.h"
#include "engine/store/write_queue.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The one table of a store. SQLite keeps the text it was made with (without
// "IF NOT EXISTS"): a file is ours when it holds that table and nothing else.
constexpr const char* kColumns =
    "( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), value)";
const std::string kCreateTable = std::string("CREATE TABLE IF NOT EXISTS settings ") + kColumns;
const std::string kKeptTable = std::string("CREATE TABLE settings ") + kColumns;

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// How long a read may wait for another program's lock. Reads of a store in
// write-ahead-log mode are not blocked by writers, so this is only reached
// while another program recovers the file.
constexpr int kReadWaitMs = 2000;

// How many pages the write-ahead log may hold before the store's thread is
// asked to fold it back (SQLite's own default).
constexpr int kCheckpointPages = 1000;

int log_grown(void* checkpointer, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) static_cast<Checkpointer*>(checkpointer)->request();
    return SQLITE_OK;
}

bool is_busy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string utc_stamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves `from` to `to` but never replaces a file already at `to`; 0 or an
// errno value.
int move_no_replace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot refuse by itself: look first.
    if (exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// True for a missing or empty file, or one that starts like a database.
bool sqlite_header_or_empty(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;  // absent, or for SQLite to refuse
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    auto n = in.gcount();
    return n == 0 || (n == sizeof head && std::memcmp(head, "SQLite format 3", sizeof head) == 0);
}

// A file URI for `path` (for the probe below): reserved characters escaped.
std::string file_uri(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// True when a rollback journal lies beside the file: SQLite would play it
// back into the file (change it) on the first read.
bool journal_beside(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path + "-journal", ec);
    return !ec && size > 0;
}

enum class Schema { Fresh, Ours, Foreign, Unreadable };
constexpr const char* kForeign = "it holds tables of another kind";

// What the database holds: nothing yet, our table (as we make it, and
// nothing beside it: no other rule, trigger or table), or something else.
// `schema` names the database on `db` ("main", or one attached).
Schema schema_of(sqlite3* db, int* rc_out, const std::string& schema = "main") {
    sqlite3_stmt* st = nullptr;
    const std::string sql =
        "SELECT type, name, sql FROM " + schema + ".sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int objects = 0;
    bool ours = true;
    auto text = [&](int col) {
        auto t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return std::string(t ? t : "");
    };
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++objects;
            ours = ours && text(0) == "table" && text(1) == "settings" && text(2) == kKeptTable;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *rc_out = rc;
        return Schema::Unreadable;
    }
    *rc_out = SQLITE_OK;
    if (objects == 0) return Schema::Fresh;
    return objects == 1 && ours ? Schema::Ours : Schema::Foreign;
}

// What reading a whole database says of it: Unreadable (the reading itself
// failed, with SQLite's code), Damaged (with why), or a sound store of ours,
// Fresh (nothing in it yet) or Ours. All reads.
struct Check {
    enum { Unreadable, Damaged, Fresh, Ours } verdict = Unreadable;
    int rc = SQLITE_OK;
    std::string why;
};

Check check_store(sqlite3* db, const std::string& schema = "main") {
    Check c;
    sqlite3_stmt* st = nullptr;
    // The full check: a quick one does not see an index that disagrees
    // with its table, and a key found through such an index reads stale
    // values while writes miss it. A store is small; this is cheap.
    const std::string sql = "PRAGMA " + schema + ".integrity_check";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (text && std::string_view(text) != "ok" && verdict.empty()) verdict = text;
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        c.rc = rc;
        c.why = sqlite3_errmsg(db);
        return c;
    }
    if (!verdict.empty()) {
        c.verdict = Check::Damaged;
        c.why = "integrity check: " + verdict;
        return c;
    }
    // A database of some other schema is not ours to write into.
    switch (schema_of(db, &c.rc, schema)) {
        case Schema::Unreadable: c.why = sqlite3_errmsg(db); break;
        case Schema::Foreign:
            c.verdict = Check::Damaged;
            c.why = kForeign;
            break;
        case Schema::Fresh: c.verdict = Check::Fresh; break;
        case Schema::Ours: c.verdict = Check::Ours; break;
    }
    return c;
}

// Reads the schema of the file as it lies, without playing back a journal
// and without locking; Unreadable when that says nothing.
Schema schema_as_it_lies(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((file_uri(path) + "?immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Schema s = rc == SQLITE_OK ? schema_of(db, &rc) : Schema::Unreadable;
    sqlite3_close_v2(db);
    return s;
}

// Resets a statement when the call that used it returns.
struct StatementUse {
    sqlite3_stmt* st;
    explicit StatementUse(sqlite3_stmt* s) : st(s) {}
    ~StatementUse() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

void bind_key(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// SQLite's setup for the process, before its first connection: no page
// cache is allotted up front. Without this, every connection and every
// passing b-tree (the table's kind check makes one for each row written)
// takes a block of cache memory at once and gives it back on closing, which
// costs the game's thread page faults and a round with the system's
// allocator for each value set.
void configure_sqlite() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);  // refused once SQLite is running: no harm
        return true;
    }();
    (void)done;
}

// Store versions, one count for every store of the process.
std::uint64_t next_version() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path), version_(next_version()) {
    configure_sqlite();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::error("settings: cannot create the folder " + parent.string() + " for " + path + " (" + ec.message() +
                   "); settings are kept in memory for this run and will not be saved");
        open_memory();
        return;
    }

    std::string why;
    OpenResult r = open_file(why);
    if (r == OpenResult::Damaged || r == OpenResult::Unwritable) {
        close();
        if (set_aside(why)) {
            r = open_file(why);
        } else if (r == OpenResult::Unwritable) {
            r = OpenResult::ReadOnly;  // its values are sound: read them
            why.clear();               // said already
        } else {
            open_memory();
            return;
        }
    }
    if (r == OpenResult::ReadOnly) {
        close();
        const std::string reason = why;
        if (open_read_only(why, reason)) {
            take_kept();
            return;
        }
        r = OpenResult::Failed;
    }
    if (r != OpenResult::Ok) {
        close();
        Log::error("settings: cannot open " + path + " (" + why +
                   "); settings are kept in memory for this run and will not be saved");
        open_memory();
        return;
    }
    take_kept();
}

SettingsStore::SettingsStore(InMemoryTag) : version_(next_version()) {
    configure_sqlite();
    open_memory();
}

std::unique_ptr<SettingsStore> SettingsStore::in_memory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(InMemoryTag{}));
}

SettingsStore::~SettingsStore() {
    close_queue();
    if (read_only_ && !unsaved_.empty()) keep_beside(std::exchange(unsaved_, {}), unwritable_);
    close();
}

SettingsStore::OpenResult SettingsStore::open_file(std::string& why) {
    auto fail = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return is_damage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    // The file is ours and sound from here on: a write that fails now (a
    // full disk, an I/O error, a lock that stays) does not make it damaged;
    // it is read as it is, and this run's changes are kept beside.
    auto write_failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return is_damage(rc) ? OpenResult::Damaged : OpenResult::ReadOnly;
    };
    // A file without SQLite's header is turned away before SQLite sees it:
    // on opening, SQLite would tidy away the log or journal files beside it,
    // and those belong to the damaged file that is to be kept as it is.
    if (!sqlite_header_or_empty(path_)) {
        why = "not an SQLite database";
        return OpenResult::Damaged;
    }
    // Likewise a journal beside the file would be played back into it on
    // the first read: a database of some other program is refused first,
    // from the file as it lies.
    if (journal_beside(path_) && schema_as_it_lies(path_) == Schema::Foreign) {
        why = kForeign;
        return OpenResult::Damaged;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // The system let SQLite open the file for reading only.
    const bool read_only = sqlite3_db_readonly(db_, "main") == 1;
    sqlite3_busy_timeout(db_, kReadWaitMs);
    // Until the file is known to be ours, closing must not fold a log that
    // lies beside it into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checks first, all reads: a file that is no database fails here.
    Check check = check_store(db_);
    if (check.verdict == Check::Unreadable) {
        why = check.why;
        // Reading failed for want of the files beside it (its log and the
        // log's index cannot be made or opened: a folder the game cannot
        // write, a full disk, a folder in their place), or for a lock: the
        // file may still be read alone, as it lies (see open_read_only).
        if (is_damage(check.rc)) return OpenResult::Damaged;
        if (read_only) why.clear();  // the system lets us only read it: no more to say
        else if (!is_busy(check.rc))
            why = path_ + "-wal and " + path_ + "-shm cannot be made or opened beside it: " + why;
        return OpenResult::ReadOnly;
    }
    if (check.verdict == Check::Damaged) {
        why = check.why;
        return OpenResult::Damaged;
    }
    if (read_only) return OpenResult::ReadOnly;  // the system lets us only read it
    // Having read the file, SQLite may judge that it cannot write it
    // (a file format newer than it writes): every set would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "SQLite can only read it";
        return OpenResult::Unwritable;
    }

    // Only now that the file is known to be ours may it be changed.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
    // In write-ahead-log mode a commit that is not synced still survives a
    // killed game; the syncs come with the checkpoints, off the game's thread.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
    rc = sqlite3_exec(db_, kCreateTable.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return write_failed(rc);
    if (!prepare_statements(why)) return OpenResult::Failed;
    checkpointer_ = std::make_unique<Checkpointer>(path_);
    // This connection writes only the changes kept from an earlier run, at
    // the start; every other change goes through the writer.
    sqlite3_wal_hook(db_, log_grown, checkpointer_.get());
    queue_ = std::make_unique<WriteQueue>(path_, checkpointer_.get());
    return OpenResult::Ok;
}

bool SettingsStore::open_memory() {
    close();
    memory_ = true;
    std::string why;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db_, kCreateTable.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && prepare_statements(why))
        return true;
    Log::error("settings: cannot even open a store in memory (" + std::string(db_ ? sqlite3_errmsg(db_) : "") +
               "); settings will read as their defaults");
    close();
    return false;
}

bool SettingsStore::open_read_only(std::string& why, const std::string& reason) {
    if (!open_memory()) {
        why = "no store in memory";
        return false;
    }
    // The file as SQLite reads it (its log too); if that cannot be (the
    // log needs files beside it that cannot be made), the file alone, as
    // it lies. The file is checked as it is on opening.
    Check check;
    bool attached = false;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3_stmt* st = nullptr;
        std::string uri = file_uri(path_) + how;
        if (sqlite3_prepare_v2(db_, "ATTACH ?1 AS disk", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            attached = sqlite3_step(st) == SQLITE_DONE;
        }
        if (!attached) why = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        if (!attached) continue;
        check = check_store(db_, "disk");
        if (check.verdict != Check::Unreadable) {
            std::error_code ec;
            if (how != std::string_view("?mode=ro") && fs::file_size(path_ + "-wal", ec) > 0 && !ec)
                Log::warning("settings: the last changes in " + path_ + "-wal cannot be read without writing beside " +
                             path_ + "; its values are read as the file holds them");
            break;
        }
        sqlite3_exec(db_, "DETACH disk", nullptr, nullptr, nullptr);
        attached = false;
        why = check.why;
    }
    bool read = attached && (check.verdict == Check::Fresh ||
                             (check.verdict == Check::Ours &&
                              sqlite3_exec(db_, "INSERT INTO main.settings SELECT key, kind, value FROM disk.settings",
                                           nullptr, nullptr, nullptr) == SQLITE_OK));
    if (attached && check.verdict == Check::Damaged) why = check.why;
    else if (attached && !read) why = sqlite3_errmsg(db_);
    if (attached) sqlite3_exec(db_, "DETACH disk", nullptr, nullptr, nullptr);
    if (!read) {
        close();
        memory_ = false;
        return false;
    }
    read_only_ = true;
    if (!reason.empty()) unwritable_ = "cannot be written";
    Log::warning("settings: " + path_ +
                 " cannot be written; its values are read, changes are kept in memory for this run and, when the game"
                 " closes, in " +
                 KeptChanges::path_for(path_) + " where the folder allows" +
                 (reason.empty() ? std::string() : " (" + reason + ")"));
    return true;
}

bool SettingsStore::prepare_statements(std::string& why) {
    if (sqlite3_prepare_v3(db_, "SELECT kind, value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &get_, nullptr) != SQLITE_OK ||
        !writer_.prepare(db_)) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SettingsStore::close() {
    // The log is folded in by this connection's own close, the last one.
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    queue_.reset();
    checkpointer_.reset();
    sqlite3_finalize(get_);
    get_ = nullptr;
    writer_.release();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SettingsStore::set_aside(const std::string& why) {
    std::string base = path_ + ".damaged-" + utc_stamp();
    std::string dest = base;
    auto taken = [](const std::string& d) {
        for (const char* side : kSidecars)
            if (exists(d + side)) return true;
        return false;
    };
    int err = 0;
    for (int n = 2; n < 1000; ++n) {
        err = taken(dest) ? EEXIST : move_no_replace(path_, dest);
        if (err != EEXIST) break;
        dest = base + "-" + std::to_string(n);
    }
    if (err != 0) {
        Log::error("settings: " + path_ + " is damaged (" + why + ") and could not be moved aside (" +
                   std::generic_category().message(err) +
                   "); it is left as it is and settings are kept in memory for this run");
        return false;
    }
    damaged_copy_ = dest;
    for (const char* side : kSidecars) {
        if (!exists(path_ + side)) continue;
        if (int side_err = move_no_replace(path_ + side, dest + side)) {
            Log::error("settings: " + path_ + " is damaged; kept it as " + dest + " but could not move " + path_ +
                       side + " aside (" + std::generic_category().message(side_err) +
                       "); settings are kept in memory for this run");
            return false;
        }
    }
    Log::error("settings: " + path_ + " is damaged or not a settings store (" + why + "); kept it as " + dest +
               " and started a fresh store on defaults");
    return true;
}

void SettingsStore::report(std::string_view what) const {
    Log::error("settings: " + std::string(what) + " failed in " + (memory_ ? std::string("memory") : path_) + " (" +
               (db_ ? sqlite3_errmsg(db_) : "no store") + ")");
}

void SettingsStore::tell_news() const {
    if (queue_) {
        for (auto& news : queue_->take_news()) {
            switch (news.level) {
                case LogLevel::Error: Log::error(news.text); break;
                case LogLevel::Warning: Log::warning(news.text); break;
                default: Log::info(news.text); break;
            }
        }
    }
    if (checkpointer_)
        for (auto& line : checkpointer_->take_news()) Log::error(line);
}

void SettingsStore::close_queue() {
    if (!queue_) return;
    std::vector<StoreChange> left = queue_->finish(close_wait);
    tell_news();
    const std::string why = queue_->why_left();
    queue_.reset();
    if (!left.empty()) keep_beside(std::move(left), why);
}

void SettingsStore::keep_beside(std::vector<StoreChange> left, const std::string& reason) {
    left = KeptChanges::merged(std::move(left));
    if (left.empty()) return;
    const std::string side = KeptChanges::path_for(path_);
    std::string why;
    if (KeptChanges::save(side, left, &why)) {
        Log::warning("settings: " + path_ + " " + reason + "; " + std::to_string(left.size()) +
                     " changes are kept in " + side + " and written at the next start");
        return;
    }
    std::string list;
    for (auto& c : left)
        list += (list.empty() ? "" : ", ") + (c.op == StoreChange::Op::DeleteAll ? "(every key)" : "\"" + c.key + "\"");
    Log::error("settings: " + path_ + " " + reason + " and " + side + " cannot keep its " +
               std::to_string(left.size()) + " changes (" + why + "); lost: " + list);
}

void SettingsStore::take_kept() {
    const std::string side = KeptChanges::path_for(path_);
    std::vector<StoreChange> kept;
    std::string why;
    {
        // A save cut short (the game killed while it saved) leaves its new
        // file, never complete: the file before stands.
        std::error_code ec;
        fs::remove(KeptChanges::temp_for(side), ec);
    }
    if (!KeptChanges::load(side, &kept, &why)) {
        std::string dest = side + ".damaged-" + utc_stamp();
        int err = move_no_replace(side, dest);
        Log::error("settings: " + side + " holds no kept changes that can be read (" + why + "); " +
                   (err ? "it is left as it is" : "kept it as " + dest));
        return;
    }
    if (kept.empty()) {
        std::error_code ec;
        fs::remove(side, ec);
        return;
    }
    std::lock_guard lock(mutex_);
    kept = KeptChanges::merged(std::move(kept));
    const size_t n = kept.size();
    if (read_only_) {
        // Still not writable: they stay beside the file, and this run reads them.
        std::string why;
        if (writer_.write_all(kept, &why) != SQLITE_OK) report("reading the kept changes");
        Log::info("settings: " + std::to_string(n) + " changes kept in " + side +
                  " from an earlier run are read; they stay there");
        return;
    }
    // Written at once, in one transaction, before any change of this run;
    // else handed to the writer, which keeps them while the file is locked.
    version_ = next_version();
    bool written = false;
    if (writer_.ready()) {
        sqlite3_busy_timeout(db_, 0);
        std::string why;
        written = writer_.write_all(kept, &why) == SQLITE_OK;
        sqlite3_busy_timeout(db_, kReadWaitMs);
    }
    if (written) {
        std::error_code ec;
        fs::remove(side, ec);
    } else if (queue_) {
        // The file goes once the writer has written them; until then it
        // keeps them for a start after this one.
        queue_->push_kept(std::move(kept), side);
    }
    Log::info("settings: " + std::to_string(n) + " changes kept in " + side + " from an earlier run are " +
              (written ? "written to " + path_ : "kept until " + path_ + " can be written"));
}

std::optional<SettingsStore::Stored> SettingsStore::lookup(std::string_view key) const {
    tell_news();
    if (queue_) {
        if (std::optional<StoreChange> c = queue_->find(key)) {
            if (c->op != StoreChange::Op::Put) return std::nullopt;
            std::string_view kind = c->kind;
            Stored s{c->kind};
            s.type = kind == "int" ? SQLITE_INTEGER : kind == "float" ? SQLITE_FLOAT : SQLITE_TEXT;
            s.int_value = c->int_value;
            s.float_value = c->float_value;
            s.text = std::move(c->text);
            return s;
        }
    }
    if (!get_) return std::nullopt;
    StatementUse use(get_);
    bind_key(get_, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) report("reading \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    Stored s;
    if (auto kind = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0))) s.kind = kind;
    s.type = sqlite3_column_type(get_, 1);
    s.int_value = sqlite3_column_int64(get_, 1);
    s.float_value = sqlite3_column_double(get_, 1);
    if (s.type == SQLITE_TEXT)
        s.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(get_, 1)),
                      static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
    return s;
}

void SettingsStore::warn_kind(std::string_view key, std::string_view wanted, std::string_view held) const {
    std::string k(key);
    if (!told_kind_.insert(k + '\x1f' + std::string(wanted)).second) return;
    Log::warning("settings: \"" + k + "\" is read as " + std::string(wanted) + " but holds " + std::string(held) +
                 "; the default is used");
}

namespace {

std::string a_kind(std::string_view kind) {
    if (kind == "int") return "an int";
    if (kind == "float") return "a float";
    if (kind == "string") return "a string";
    return "a value of unknown kind '" + std::string(kind) + "'";
}

}  // namespace

void SettingsStore::apply(StoreChange change) {
    std::vector<StoreChange> one;
    one.push_back(std::move(change));
    apply(std::move(one));
}

void SettingsStore::apply(std::vector<StoreChange> changes) {
    if (changes.empty()) return;
    version_ = next_version();
    // A file: the writer commits them, off the game's thread.
    if (queue_) {
        queue_->push(std::move(changes));
        return;
    }
    // Memory (asked for, or a file that is read): made here at once.
    if (!writer_.ready()) return;
    std::string why;
    if (writer_.write_all(changes, &why) != SQLITE_OK) {
        report(what_of(changes));
        return;
    }
    if (read_only_) unsaved_.insert(unsaved_.end(), changes.begin(), changes.end());
}

void SettingsStore::warn_kind_change(const StoreChange& change) const {
    if (std::optional<Stored> old = lookup(change.key); old && old->kind != change.kind)
        Log::warning("settings: \"" + change.key + "\" held " + a_kind(old->kind) + " and now holds " +
                     a_kind(change.kind));
}

void SettingsStore::put(StoreChange change) {
    std::lock_guard lock(mutex_);
    warn_kind_change(change);
    apply(std::move(change));
}

bool SettingsStore::change_of(const Setting& s, StoreChange& out) {
    out.op = StoreChange::Op::Put;
    out.key = std::string(s.key);
    switch (s.kind) {
        case Setting::Kind::Int:
            out.kind = "int";
            out.int_value = s.int_value;
            return true;
        case Setting::Kind::Float:
            if (!std::isfinite(s.float_value)) {
                std::ostringstream text;
                text << s.float_value;
                Log::warning("settings: \"" + out.key + "\" is not set to " + text.str() +
                             ": a stored float must be finite; it keeps what it held");
                return false;
            }
            out.kind = "float";
            out.float_value = s.float_value;
            return true;
        case Setting::Kind::String:
            out.kind = "string";
            out.text = std::string(s.text);
            return true;
    }
    return false;
}

void SettingsStore::set_int(std::string_view key, int value) {
    StoreChange c;
    change_of(Setting(key, value), c);
    put(std::move(c));
}

void SettingsStore::set_float(std::string_view key, float value) {
    StoreChange c;
    if (change_of(Setting(key, value), c)) put(std::move(c));
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
    StoreChange c;
    change_of(Setting(key, value), c);
    put(std::move(c));
}

void SettingsStore::set_all(std::initializer_list<Setting> settings) {
    std::vector<StoreChange> changes;
    changes.reserve(settings.size());
    for (const Setting& s : settings) {
        StoreChange c;
        if (change_of(s, c)) changes.push_back(std::move(c));
    }
    std::lock_guard lock(mutex_);
    // What the keys hold is read in one read transaction, not one for each
    // (only while nothing is queued: a change the writer commits meanwhile
    // would leave the queue and not yet be in that read's view).
    const bool grouped = changes.size() > 1 && db_ && sqlite3_get_autocommit(db_) && (!queue_ || queue_->empty()) &&
                         sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t i = 0; i < changes.size(); ++i) {
        // A key set twice here held, for its second set, what the first made it.
        auto earlier = std::find_if(changes.rbegin() + static_cast<std::ptrdiff_t>(changes.size() - i), changes.rend(),
                                    [&](const StoreChange& e) { return e.key == changes[i].key; });
        if (earlier == changes.rend()) warn_kind_change(changes[i]);
        else if (std::string_view(earlier->kind) != changes[i].kind)
            Log::warning("settings: \"" + changes[i].key + "\" held " + a_kind(earlier->kind) + " and now holds " +
                         a_kind(changes[i].kind));
    }
    if (grouped && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    apply(std::move(changes));
}

int SettingsStore::get_int(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    std::optional<Stored> s = lookup(key);
    if (!s) return def;
    if (s->kind != "int") {
        warn_kind(key, "an int", a_kind(s->kind));
        return def;
    }
    if (s->type != SQLITE_INTEGER || s->int_value < std::numeric_limits<int>::min() ||
        s->int_value > std::numeric_limits<int>::max()) {
        warn_kind(key, "an int", "a damaged int");
        return def;
    }
    return static_cast<int>(s->int_value);
}

float SettingsStore::get_float(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    std::optional<Stored> s = lookup(key);
    if (!s) return def;
    if (s->kind != "float") {
        warn_kind(key, "a float", a_kind(s->kind));
        return def;
    }
    switch (s->type) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            if (!fits_a_float(s->float_value)) {
                warn_kind(key, "a float", "a float out of range");
                return def;
            }
            return static_cast<float>(s->float_value);
        case SQLITE_NULL: warn_kind(key, "a float", "a float that is not a number"); return def;
        default: warn_kind(key, "a float", "a damaged float"); return def;
    }
}

std::string SettingsStore::get_string(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    std::optional<Stored> s = lookup(key);
    if (!s) return std::string(def);
    if (s->kind != "string") {
        warn_kind(key, "a string", a_kind(s->kind));
        return std::string(def);
    }
    if (s->type != SQLITE_TEXT) {
        warn_kind(key, "a string", "a damaged string");
        return std::string(def);
    }
    return std::move(s->text);
}

std::optional<std::string> SettingsStore::text_of(std::string_view key) const {
    std::lock_guard lock(mutex_);
    std::optional<Stored> s = lookup(key);
    if (!s) return std::nullopt;
    if (s->kind == "int") return std::to_string(s->int_value);
    if (s->kind == "float") {
        std::ostringstream out;
        out << static_cast<float>(s->float_value);
        return out.str();
    }
    return s->text;
}

bool SettingsStore::has_key(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return lookup(key).has_value();
}

bool SettingsStore::delete_key(std::string_view key) {
    std::lock_guard lock(mutex_);
    bool was_there = lookup(key).has_value();
    apply({StoreChange::Op::Delete, std::string(key)});
    return was_there;
}

void SettingsStore::delete_all() {
    std::lock_guard lock(mutex_);
    apply({StoreChange::Op::DeleteAll});
}

void SettingsStore::flush() {
    std::lock_guard lock(mutex_);
    tell_news();
    if (checkpointer_) checkpointer_->request();
}

std::size_t SettingsStore::kept_changes() const {
    std::lock_guard lock(mutex_);
    return queue_ ? queue_->size() : 0;
}

bool SettingsStore::wait_written(std::chrono::milliseconds timeout) { return wait_queue(&WriteQueue::wait_written, timeout); }

bool SettingsStore::wait_tried(std::chrono::milliseconds timeout) { return wait_queue(&WriteQueue::wait_tried, timeout); }

bool SettingsStore::wait_queue(bool (WriteQueue::*wait)(std::chrono::milliseconds), std::chrono::milliseconds timeout) {
    WriteQueue* q = nullptr;
    {
        std::lock_guard lock(mutex_);
        q = queue_.get();
    }
    // Waited for without holding the store's lock.
    bool done = !q || (q->*wait)(timeout);
    std::lock_guard lock(mutex_);
    tell_news();
    return done;
}

}  // namespace engine
