#include "engine/store/change_writer.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {

ChangeWriter::~ChangeWriter() { release(); }

bool ChangeWriter::prepare(sqlite3* db) {
    release();
    db_ = db;
    own_kind_check_ = false;
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } list[] = {
        {&put_, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
                " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&del_, "DELETE FROM settings WHERE key = ?1"},
        {&del_all_, "DELETE FROM settings"},
    };
    for (auto& s : list) {
        if (sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) != SQLITE_OK) {
            release();
            return false;
        }
    }
    return true;
}

void ChangeWriter::release() {
    for (sqlite3_stmt** st : {&put_, &del_, &del_all_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    db_ = nullptr;
    own_kind_check_ = false;
}

int ChangeWriter::write(const StoreChange& c) {
    sqlite3_stmt* st = c.op == StoreChange::Op::Put ? put_ : c.op == StoreChange::Op::Delete ? del_ : del_all_;
    if (!st) return SQLITE_MISUSE;
    // The table's own check, made here (see write_all): a kind is one of three.
    if (c.op == StoreChange::Op::Put) {
        std::string_view kind = c.kind;
        if (kind != "int" && kind != "float" && kind != "string") return SQLITE_CONSTRAINT_CHECK;
    }
    if (c.op != StoreChange::Op::DeleteAll)
        sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
    if (c.op == StoreChange::Op::Put) {
        sqlite3_bind_text(st, 2, c.kind, -1, SQLITE_STATIC);
        std::string_view kind = c.kind;
        if (kind == "int")
            sqlite3_bind_int64(st, 3, c.int_value);
        else if (kind == "float")
            sqlite3_bind_double(st, 3, c.float_value);  // SQLite keeps NaN as NULL
        else
            sqlite3_bind_text(st, 3, c.text.data(), static_cast<int>(c.text.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

int ChangeWriter::write_all(const std::vector<StoreChange>& changes, std::string* why) {
    if (!db_) return SQLITE_MISUSE;
    if (!own_kind_check_) {
        // SQLite checks "kind IN ('int', 'float', 'string')" by building and
        // dropping a b-tree of the three for every row written, most of what
        // a write costs; write() checks the kind itself instead. Only this
        // connection's writes go without it (and its statements are made
        // again once); the file's table stays as it is.
        own_kind_check_ =
            sqlite3_exec(db_, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (changes.size() == 1) {
        int rc = write(changes.front());
        if (rc == SQLITE_DONE) return SQLITE_OK;
        *why = sqlite3_errmsg(db_);
        return rc;
    }
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
        int step = write(changes[i]);
        if (step != SQLITE_DONE) rc = step;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

}  // namespace engine
