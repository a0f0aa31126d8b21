/*
 * Keeps a list of StoreChanges in an SQLite file of its own, next to the store, and gives it back
 * in the order it was written. Saving adds rows to a copy of the present file and renames the copy
 * over it, so earlier kept changes stay in front of the new ones. Loading checks each row before
 * turning it back into a change. Merging works on a list in memory and drops the changes that
 * later ones make pointless.
 */
#include "engine/store/kept_changes.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

// The INSERT leaves seq out, so SQLite numbers the rows upward and loading by seq gives them back
// in order. value has no declared type and therefore keeps an integer, a float or a text as it was
// bound, which unfit() relies on.
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS kept (seq INTEGER PRIMARY KEY, op TEXT NOT NULL, key TEXT NOT NULL,"
    " kind TEXT NOT NULL, value)";

const char* op_name(StoreChange::Op op) {
    switch (op) {
        case StoreChange::Op::Put: return "put";
        case StoreChange::Op::Delete: return "delete";
        default: return "delete-all";
    }
}

// The kinds as the store spells them (StoreChange::kind points at these).
const char* kind_named(std::string_view k) {
    // Hands back a literal because the row's text is a temporary in load(), while the change keeps
    // the bare pointer.
    if (k == "int") return "int";
    if (k == "float") return "float";
    if (k == "string") return "string";
    return nullptr;
}

// Why a kept value does not fit its kind; "" when it does.
std::string unfit(sqlite3_stmt* st, int col, std::string_view kind) {
    // Asked for before any value is read: SQLite leaves the column type undefined after a
    // conversion.
    int type = sqlite3_column_type(st, col);
    if (kind == "int") {
        // Read as 64 bits so that a stored 3000000000 is seen as out of range and not cut down to
        // a different int.
        std::int64_t v = sqlite3_column_int64(st, col);
        if (type != SQLITE_INTEGER) return "an int that is not a number";
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "an int out of range";
        return "";
    }
    if (kind == "float") {
        double v = sqlite3_column_double(st, col);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return "a float that is not a number";
        if (!fits_a_float(v)) return "a float out of range";
        return "";
    }
    return type == SQLITE_TEXT ? "" : "a string that is not text";
}

struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close_v2(db); }
};

}  // namespace

std::string KeptChanges::path_for(const std::string& store_path) { return store_path + ".kept"; }

// The suffix keeps the new file in the same folder, as rename() cannot move across file systems:
// "s.db" gives "s.db.kept", then "s.db.kept-new".
std::string KeptChanges::temp_for(const std::string& file) { return file + "-new"; }

bool KeptChanges::save(const std::string& file, const std::vector<StoreChange>& changes, std::string* why) {
    namespace fs = std::filesystem;
    // Made under a name of its own and renamed into place once complete: a
    // save that fails (a full disk) leaves the file before, or none.
    const std::string temp = temp_for(file);
    std::error_code ec;
    fs::remove(temp, ec);  // a save cut short before
    auto failed = [&](const std::string& reason) {
        *why = reason;
        fs::remove(temp, ec);
        return false;
    };
    if (fs::exists(file, ec)) {
        fs::copy_file(file, temp, ec);
        if (ec) return failed("cannot copy it to " + temp + ": " + ec.message());
    }
    {
        Db d;
        sqlite3_stmt* st = nullptr;
        auto sql_failed = [&]() {
            std::string reason = d.db ? sqlite3_errmsg(d.db) : "cannot open it";
            sqlite3_finalize(st);
            return failed(reason);
        };
        if (sqlite3_open_v2(temp.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return sql_failed();
        sqlite3_busy_timeout(d.db, 1000);
        // No journal beside the new file: a failed save throws it away whole.
        if (sqlite3_exec(d.db, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(d.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(d.db, kTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(d.db, "INSERT INTO kept (op, key, kind, value) VALUES (?1, ?2, ?3, ?4)", -1, &st,
                               nullptr) != SQLITE_OK)
            return sql_failed();
        for (const StoreChange& c : changes) {
            sqlite3_bind_text(st, 1, op_name(c.op), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
            // Every op passes here, so c.kind must not be null even for a Delete: the column is
            // NOT NULL and the string_view reads it.
            sqlite3_bind_text(st, 3, c.kind, -1, SQLITE_STATIC);
            std::string_view kind = c.kind;
            if (kind == "int") sqlite3_bind_int64(st, 4, c.int_value);
            else if (kind == "float") sqlite3_bind_double(st, 4, c.float_value);
            else sqlite3_bind_text(st, 4, c.text.data(), static_cast<int>(c.text.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE) return sql_failed();
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        // sqlite3_close refuses while a statement is open. Clearing st keeps sql_failed() from
        // finalizing it twice.
        sqlite3_finalize(st);
        st = nullptr;
        if (sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return sql_failed();
        if (sqlite3_close(d.db) != SQLITE_OK) return sql_failed();
        d.db = nullptr;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0)
        return failed("cannot rename " + temp + " to it: " + std::strerror(errno));
    // The rename itself is made to last, as the file's contents were.
    const std::string folder = fs::path(file).parent_path().string();
    // A bare file name has an empty parent, hence ".". If the folder cannot be opened the save
    // still counts, as the new file is already in place.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool KeptChanges::load(const std::string& file, std::vector<StoreChange>* out, std::string* why) {
    out->clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    Db d;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(d.db, "SELECT op, key, kind, value FROM kept ORDER BY seq", -1, &st, nullptr) != SQLITE_OK) {
        *why = d.db ? sqlite3_errmsg(d.db) : "cannot open it";
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            auto t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            // The text is asked for before its length so that the bytes counted are those of the
            // converted text; the length also keeps zero bytes inside a string.
            return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
        };
        StoreChange c;
        std::string op = text(0);
        c.op = op == "put" ? StoreChange::Op::Put : op == "delete" ? StoreChange::Op::Delete : StoreChange::Op::DeleteAll;
        // An unknown op has fallen through to DeleteAll above, so it must be turned away before
        // the change is used.
        if (op != "put" && op != "delete" && op != "delete-all") {
            *why = "a change of unknown kind '" + op + "'";
            sqlite3_finalize(st);
            return false;
        }
        c.key = text(1);
        if (c.op == StoreChange::Op::Put) {
            const char* kind = kind_named(text(2));
            if (!kind) {
                *why = "a value of unknown kind '" + text(2) + "'";
                sqlite3_finalize(st);
                return false;
            }
            if (std::string bad = unfit(st, 3, kind); !bad.empty()) {
                Log::warning("settings: the kept change of \"" + c.key + "\" in " + file + " holds " + bad + " ('" +
                             text(3) + "'); it is left out");
                continue;
            }
            c.kind = kind;
            c.int_value = sqlite3_column_int64(st, 3);
            c.float_value = sqlite3_column_double(st, 3);
            c.text = text(3);
        }
        out->push_back(std::move(c));
    }
    if (rc != SQLITE_DONE) *why = sqlite3_errmsg(d.db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Put a, DeleteAll, Put b=1, Delete c, Put b=2 becomes DeleteAll, Put b=2. Without the DeleteAll
// the Delete of c would stay, since the store may still hold c.
std::vector<StoreChange> KeptChanges::merged(std::vector<StoreChange> changes) {
    size_t from = 0;
    for (size_t i = changes.size(); i-- > 0;) {
        if (changes[i].op == StoreChange::Op::DeleteAll) {
            from = i;
            break;
        }
    }
    // from is 0 both when no DeleteAll was found and when it comes first, so the op is looked at
    // again; the size test covers an empty list.
    const bool cleared = from < changes.size() && changes[from].op == StoreChange::Op::DeleteAll;
    // The keys are views into changes, so nothing may be moved out of it until the marking loop is
    // done with this map.
    std::unordered_map<std::string_view, size_t> last;
    for (size_t i = from; i < changes.size(); ++i)
        if (changes[i].op != StoreChange::Op::DeleteAll) last[changes[i].key] = i;
    std::vector<bool> keep(changes.size(), false);
    for (size_t i = from; i < changes.size(); ++i) {
        const StoreChange& c = changes[i];
        keep[i] = c.op == StoreChange::Op::DeleteAll ||
                  (last[c.key] == i && !(cleared && c.op == StoreChange::Op::Delete));
    }
    std::vector<StoreChange> out;
    for (size_t i = from; i < changes.size(); ++i)
        if (keep[i]) out.push_back(std::move(changes[i]));
    return out;
}

}  // namespace engine
