// Opens, checks, reads and writes the SQLite file behind the settings store, and sets a damaged one aside.
#include "platform/store/SettingsDb.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/Log.h"

namespace plat {

static_assert(SQLITE_OK == 0, "a fresh Status must read as SQLITE_OK");

namespace {

using Status = SettingsDb::Status;

// These numbers are stored in the kind column, so changing one would make existing files read back
// wrongly.
enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };
constexpr int kBusyTimeoutMs = 2000;

Status Fail(sqlite3* h, int rc) {
    // The low byte is SQLite's primary code, which is what ok(), damaged() and transient() compare
    // against: the extended code 266 (a failed read) becomes 10, SQLITE_IOERR. The message is
    // copied into the Status, so it outlives the handle. Without a handle only the generic text
    // for the code is available.
    return {rc & 0xff, h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)};
}

// Steps a "SELECT key, kind, ivalue, fvalue, svalue" statement to its end (or its first error), adding
// each row to `out`. Rows of an unknown kind are counted in `skipped`.
int ReadRows(sqlite3_stmt* s, SettingsDb::Values& out, int& skipped) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
        // Built from pointer and byte count, so a key with a zero byte inside stays whole; a null
        // pointer becomes an empty key.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_int(s, 1)) {
            case kInt: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                // SQLite integers have 64 bits: a stored 3000000000 reads as 2147483647 instead of
                // wrapping to a negative number.
                out[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
                break;
            }
            case kFloat: {
                const double v = sqlite3_column_double(s, 3);
                const double lim = std::numeric_limits<float>::max();
                // Converting a finite double outside float's range is undefined, so 1e300 becomes
                // the largest float. Infinity converts as it is.
                out[key] = static_cast<float>(std::isfinite(v) ? std::clamp(v, -lim, lim) : v);
                break;
            }
            case kText: {
                const auto* t = static_cast<const char*>(sqlite3_column_blob(s, 4));
                out[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 4)));
                break;
            }
            default:
                ++skipped;
        }
    }
    return rc;
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a missing target still counts as a name
    // in use.
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool SettingsDb::Status::ok() const {
    return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW;
}

bool SettingsDb::Status::damaged() const {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool SettingsDb::Status::transient() const {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM || code == SQLITE_FULL ||
           code == SQLITE_INTERRUPT;
}

SettingsDb::~SettingsDb() {
    // Statements go before their connection. Members still null, as after a Connect that stopped
    // halfway, are accepted by both calls.
    for (sqlite3_stmt* s : {selectAll_, upsert_, remove_, removeAll_}) sqlite3_finalize(s);
    sqlite3_close_v2(handle_);
}

// Each early return destroys `db`, which closes the connection, so `status` must hold its own copy
// of the reason by then. The journal mode and the new table come after the integrity and schema
// checks because they write to the file.
std::unique_ptr<SettingsDb> SettingsDb::Connect(const std::string& path, Values& loaded, Status& status) {
    auto db = std::make_unique<SettingsDb>();
    db->path_ = path;
    // SQLite usually hands out a handle even when opening fails; it carries the error text and
    // still has to be closed.
    const int rc =
        sqlite3_open_v2(path.c_str(), &db->handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        status = Fail(db->handle_, rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db->handle_, kBusyTimeoutMs);
    // A file the process may read but not write opens read-only; every later write would fail.
    if (path != kMemoryPath && sqlite3_db_readonly(db->handle_, "main") == 1) {
        status = {SQLITE_READONLY, "the file is read-only"};
        return nullptr;
    }
    // The first statement that reads the file is the one that finds out it is not a database.
    std::string check;
    if (status = db->Exec("PRAGMA quick_check", &check); !status.ok()) return nullptr;
    if (check != "ok") {
        status = {SQLITE_CORRUPT, "integrity check: " + check};
        return nullptr;
    }
    bool empty = false;
    if (status = db->CheckSchema(empty); !status.ok()) return nullptr;
    std::string mode;
    // Answers with the mode now in effect. Being refused WAL need not be an error, so another mode
    // is only logged.
    if (status = db->Exec("PRAGMA journal_mode=WAL", &mode); !status.ok()) return nullptr;
    if (path != kMemoryPath && mode != "wal")
        Log::Info("Settings store " + path + " runs in journal mode '" + mode + "', not WAL");
    // In WAL mode NORMAL keeps every committed write through a killed process (the log is in the
    // system's cache); only a power cut may drop the last writes, never damage the file. FULL waited
    // ~4 ms for the disk at every write, on the main thread, once per settled move.
    if (status = db->Exec("PRAGMA synchronous=NORMAL"); !status.ok()) return nullptr;
    if (empty) {
        status = db->Exec(
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
            " ivalue INTEGER, fvalue REAL, svalue TEXT)");
        if (!status.ok()) return nullptr;
    }
    if (status = db->Prepare("SELECT key, kind, ivalue, fvalue, svalue FROM settings", &db->selectAll_);
        !status.ok())
        return nullptr;
    if (status = db->Prepare("INSERT OR REPLACE INTO settings(key, kind, ivalue, fvalue, svalue)"
                             " VALUES(?1, ?2, ?3, ?4, ?5)",
                             &db->upsert_);
        !status.ok())
        return nullptr;
    if (status = db->Prepare("DELETE FROM settings WHERE key = ?1", &db->remove_); !status.ok())
        return nullptr;
    if (status = db->Prepare("DELETE FROM settings", &db->removeAll_); !status.ok()) return nullptr;
    // Failures before this point leave the caller's map alone; a failing Load can leave it partly
    // filled.
    loaded.clear();
    if (status = db->Load(loaded); !status.ok()) return nullptr;
    return db;
}

std::string SettingsDb::SetAside(const std::string& path) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; Exists(aside) && n < 100; ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
    for (const char* companion : {"-wal", "-shm"}) {
        // SQLite finds the log by adding "-wal" to the database's name, so it must move under the
        // same new name: it may hold committed writes not yet in the main file, and must not be
        // left beside a fresh one.
        if (Exists(path + companion)) std::rename((path + companion).c_str(), (aside + companion).c_str());
    }
    return aside;
}

// Binds just the value column that belongs to the kind; the other two stay NULL because Run clears
// the bindings after each use.
Status SettingsDb::Write(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 4, *f);
    } else {
        const std::string& t = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kText);
        sqlite3_bind_text(upsert_, 5, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    return Run(upsert_);
}

Status SettingsDb::Delete(const std::string& key) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return Run(remove_);
}

Status SettingsDb::DeleteAll() {
    return Run(removeAll_);
}

Status SettingsDb::WriteAll(const Values& values) {
    if (values.empty()) return {};
    Status st = Begin();
    if (!st.ok()) return st;
    for (const auto& [key, value] : values) {
        if (st = Write(key, value); !st.ok()) {
            Rollback();
            return st;
        }
    }
    return Commit();
}

Status SettingsDb::Begin() {
    // IMMEDIATE takes the write lock at once, so a database locked by another process fails here,
    // before any entry is written.
    return Exec("BEGIN IMMEDIATE");
}

Status SettingsDb::Commit() {
    return Exec("COMMIT");
}

void SettingsDb::Rollback() {
    // Autocommit is off only inside a transaction, so nothing is sent when SQLite has already
    // ended it after an error.
    if (!sqlite3_get_autocommit(handle_)) Exec("ROLLBACK");
}

// Compiles a single statement; SQL after a first semicolon would be ignored. `first` keeps its old
// content when no row comes back.
Status SettingsDb::Exec(const char* sql, std::string* first) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return Fail(handle_, rc);
    bool firstRow = true;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            *first = t ? reinterpret_cast<const char*>(t) : "";
        }
        firstRow = false;
    }
    // The message is taken before finalizing, as later calls on the handle may replace it.
    const Status st = rc == SQLITE_DONE ? Status{} : Fail(handle_, rc);
    sqlite3_finalize(s);
    return st;
}

Status SettingsDb::Prepare(const char* sql, sqlite3_stmt** out) {
    const int rc = sqlite3_prepare_v2(handle_, sql, -1, out, nullptr);
    return rc == SQLITE_OK ? Status{} : Fail(handle_, rc);
}

Status SettingsDb::CheckSchema(bool& empty) {
    std::string count;
    Status st = Exec("SELECT count(*) FROM sqlite_master", &count);
    if (!st.ok()) return st;
    sqlite3_stmt* info = nullptr;
    if (st = Prepare("PRAGMA table_info(settings)", &info); !st.ok()) return st;
    int columns = 0, matched = 0, rc;
    // table_info gives one row per column, with the name in field 1 and the primary key position
    // in field 5, and no rows when the table does not exist.
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        ++columns;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const std::string n = name ? name : "";
        const bool pk = sqlite3_column_int(info, 5) != 0;
        // Column names are unique within a table, so five matches mean all five are there. A `key`
        // that is not the primary key does not count, giving 4 of 5 and a refusal; INSERT OR
        // REPLACE relies on that key to find the old entry.
        if ((n == "key" && pk) || n == "kind" || n == "ivalue" || n == "fvalue" || n == "svalue") ++matched;
    }
    st = rc == SQLITE_DONE ? Status{} : Fail(handle_, rc);
    sqlite3_finalize(info);
    if (!st.ok()) return st;
    empty = columns == 0 && count == "0";
    if (empty) return {};
    // Reported as corrupt so that damaged() holds and the store sets the foreign file aside
    // instead of writing into it.
    if (columns == 0) return {SQLITE_CORRUPT, "the database holds other tables and no settings table"};
    if (matched != 5 || columns != 5) return {SQLITE_CORRUPT, "the settings table has other columns"};
    return {};
}

Status SettingsDb::Load(Values& out) {
    int skipped = 0;
    const int rc = ReadRows(selectAll_, out, skipped);
    const Status st = rc == SQLITE_DONE ? Status{} : Fail(handle_, rc);
    // Ends the read and makes the statement ready to run again from its first row.
    sqlite3_reset(selectAll_);
    if (skipped) Log::Warn("Settings store: ignored " + std::to_string(skipped) + " entries of unknown type");
    return st;
}

// Uses its own read-only connection and leaves out Connect's integrity and schema checks, which
// would turn away the very files this is meant for. Rows read before an error stay in `out`.
int SettingsDb::ReadWhatReads(const std::string& path, Values& out, Status& status) {
    out.clear();
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(h, "SELECT key, kind, ivalue, fvalue, svalue FROM settings", -1, &s, nullptr);
    int skipped = 0;
    if (rc == SQLITE_OK) rc = ReadRows(s, out, skipped);
    status = rc == SQLITE_DONE || rc == SQLITE_OK ? Status{} : Fail(h, rc);
    // Reached on failure too: both calls accept null, so a failed open or prepare needs no
    // separate path.
    sqlite3_finalize(s);
    sqlite3_close_v2(h);
    return static_cast<int>(out.size());
}

Status SettingsDb::Run(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    Status st = rc == SQLITE_DONE ? Status{} : Fail(handle_, rc);
    // A statement must be reset before new values can be bound to it, also after a failed step.
    sqlite3_reset(s);
    // Resetting keeps the bound values: without this, an int written after a text would still
    // carry the old text in svalue.
    sqlite3_clear_bindings(s);
    return st;
}

}  // namespace plat
