#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value)";

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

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

// Resets a statement when the call that used it returns.
struct StatementUse {
    sqlite3_stmt* st;
    explicit StatementUse(sqlite3_stmt* s) : st(s) {}
    ~StatementUse() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

bool kind_is(sqlite3_stmt* st, std::string_view kind) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    return text && std::string_view(text) == kind;
}

void bind_key(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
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
    if (r == OpenResult::Damaged) {
        close();
        if (!set_aside(why)) {
            open_memory();
            return;
        }
        r = open_file(why);
    }
    if (r != OpenResult::Ok) {
        close();
        Log::error("settings: cannot open " + path + " (" + why +
                   "); settings are kept in memory for this run and will not be saved");
        open_memory();
    }
}

SettingsStore::SettingsStore(InMemoryTag) { open_memory(); }

std::unique_ptr<SettingsStore> SettingsStore::in_memory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(InMemoryTag{}));
}

SettingsStore::~SettingsStore() { close(); }

SettingsStore::OpenResult SettingsStore::open_file(std::string& why) {
    auto fail = [&](int rc) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return is_damage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };

    // A file without SQLite's header is turned away before SQLite sees it:
    // on opening, SQLite would tidy away the log or journal files beside it,
    // and those belong to the damaged file that is to be kept as it is.
    if (!sqlite_header_or_empty(path_)) {
        why = "not an SQLite database";
        return OpenResult::Damaged;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);

    // Checks first, all reads: a file that is no database fails here.
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        std::string verdict;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (text && std::string_view(text) != "ok" && verdict.empty()) verdict = text;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return fail(rc);
        if (!verdict.empty()) {
            why = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }

    // A database of some other schema is not ours to write into.
    {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db_,
                                "SELECT"
                                " (SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'),"
                                " (SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('settings')"
                                " ORDER BY cid))",
                                -1, &st, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            sqlite3_finalize(st);
            return fail(rc);
        }
        int objects = sqlite3_column_int(st, 0);
        auto cols = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string columns = cols ? cols : "";
        sqlite3_finalize(st);
        bool fresh = objects == 0;
        bool ours = columns == "key,kind,value";
        if (!fresh && !ours) {
            why = "it holds tables of another kind";
            return OpenResult::Damaged;
        }
    }

    // Only now that the file is known to be ours may it be changed.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (!prepare_statements(why)) return OpenResult::Failed;
    return OpenResult::Ok;
}

bool SettingsStore::open_memory() {
    close();
    memory_ = true;
    std::string why;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK && prepare_statements(why))
        return true;
    Log::error("settings: cannot even open a store in memory (" + std::string(db_ ? sqlite3_errmsg(db_) : "") +
               "); settings will read as their defaults");
    close();
    return false;
}

bool SettingsStore::prepare_statements(std::string& why) {
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } list[] = {
        {&get_, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&put_, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
                " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&has_, "SELECT 1 FROM settings WHERE key = ?1"},
        {&del_, "DELETE FROM settings WHERE key = ?1"},
        {&del_all_, "DELETE FROM settings"},
    };
    for (auto& s : list) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SettingsStore::close() {
    for (sqlite3_stmt** st : {&get_, &put_, &has_, &del_, &del_all_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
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

template <class Bind>
void SettingsStore::put(std::string_view key, const char* kind, Bind bind_value) {
    std::lock_guard lock(mutex_);
    if (!put_) return;
    StatementUse use(put_);
    bind_key(put_, key);
    sqlite3_bind_text(put_, 2, kind, -1, SQLITE_STATIC);
    bind_value(put_);
    if (sqlite3_step(put_) != SQLITE_DONE) report("writing \"" + std::string(key) + "\"");
}

void SettingsStore::set_int(std::string_view key, int value) {
    put(key, "int", [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void SettingsStore::set_float(std::string_view key, float value) {
    // SQLite keeps NaN as NULL; get_float reads a NULL float back as NaN.
    put(key, "float", [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); });
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
    put(key, "string", [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

int SettingsStore::get_int(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    if (!get_) return def;
    StatementUse use(get_);
    bind_key(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return def;
    if (!kind_is(get_, "int")) return def;
    if (sqlite3_column_type(get_, 1) != SQLITE_INTEGER) return def;
    sqlite3_int64 v = sqlite3_column_int64(get_, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

float SettingsStore::get_float(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    if (!get_) return def;
    StatementUse use(get_);
    bind_key(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return def;
    if (!kind_is(get_, "float")) return def;
    switch (sqlite3_column_type(get_, 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: return static_cast<float>(sqlite3_column_double(get_, 1));
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        default: return def;
    }
}

std::string SettingsStore::get_string(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    if (!get_) return std::string(def);
    StatementUse use(get_);
    bind_key(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return std::string(def);
    if (!kind_is(get_, "string")) return std::string(def);
    if (sqlite3_column_type(get_, 1) != SQLITE_TEXT) return std::string(def);
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
}

bool SettingsStore::has_key(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!has_) return false;
    StatementUse use(has_);
    bind_key(has_, key);
    return sqlite3_step(has_) == SQLITE_ROW;
}

bool SettingsStore::delete_key(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!del_) return false;
    StatementUse use(del_);
    bind_key(del_, key);
    if (sqlite3_step(del_) != SQLITE_DONE) {
        report("deleting \"" + std::string(key) + "\"");
        return false;
    }
    return sqlite3_changes(db_) > 0;
}

void SettingsStore::delete_all() {
    std::lock_guard lock(mutex_);
    if (!del_all_) return;
    StatementUse use(del_all_);
    if (sqlite3_step(del_all_) != SQLITE_DONE) report("deleting every key");
}

void SettingsStore::flush() {
    std::lock_guard lock(mutex_);
    if (!db_ || memory_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        report("flushing");
}

}  // namespace engine
