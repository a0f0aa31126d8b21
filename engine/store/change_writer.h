#pragma once
// Writes StoreChanges into the "settings" table through statements prepared
// once on one connection. Not locked: its owner keeps it to one thread.
#include <string>
#include <vector>

#include "engine/store/store_change.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ChangeWriter {
public:
    ChangeWriter() = default;
    ~ChangeWriter();
    ChangeWriter(const ChangeWriter&) = delete;
    ChangeWriter& operator=(const ChangeWriter&) = delete;

    // Prepares the statements on `db`; false (with SQLite's reason in the
    // connection) when they cannot be.
    bool prepare(sqlite3* db);
    // Finalizes the statements; the connection stays open.
    void release();
    bool ready() const { return put_ != nullptr; }

    // Writes one change; SQLITE_DONE when it is in, else SQLite's code.
    int write(const StoreChange& change);
    // Writes the changes in one transaction (one change: as it stands);
    // SQLITE_OK when all are in, else SQLite's code with its reason in
    // `why`, and nothing written.
    int write_all(const std::vector<StoreChange>& changes, std::string* why);

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* del_all_ = nullptr;
    bool own_kind_check_ = false;  // the connection leaves the table's check of the kind to write()
};

}  // namespace engine
