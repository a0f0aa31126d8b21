#include "engine/store/change_writer.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {

ChangeWriter::~ChangeWriter() { release(); }

bool ChangeWriter::prepare(sqlite3* db) {
    release();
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
}

int ChangeWriter::write(const StoreChange& c) {
    sqlite3_stmt* st = c.op == StoreChange::Op::Put ? put_ : c.op == StoreChange::Op::Delete ? del_ : del_all_;
    if (!st) return SQLITE_MISUSE;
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

}  // namespace engine
