#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/Log.h"

namespace plat {
namespace {

enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kMemoryPath = ":memory:";

// Outcome of one database step: SQLite's primary result code and its message.
struct Status {
    int code = SQLITE_OK;
    std::string why;
    bool ok() const { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }
};

// Errors that say nothing about the file itself: another process holds a lock, the disk or memory is full.
// Setting the file aside for those would hide good data, so the store only skips the write.
bool Transient(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM || code == SQLITE_FULL ||
           code == SQLITE_INTERRUPT;
}

Status Fail(sqlite3* h, int rc) {
    return {rc & 0xff, h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)};
}

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Keeps valid UTF-8 and puts U+FFFD for every byte that does not start a well-formed sequence (stored
// texts may hold any bytes; the JSON writer throws on invalid UTF-8).
std::string ToValidUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool good = len > 0 && i + len <= n;
        for (size_t k = 1; good && k < len; ++k) good = (p[i + k] & 0xc0) == 0x80;
        if (good && len > 1) {
            uint32_t cp = c & (0x7f >> len);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3f);
            static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            good = cp >= kMin[len] && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
        }
        if (good) {
            out.append(in, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// Shortest decimal that reads back as the same float, so the dump shows 0.1 rather than 0.100000001490116.
double DumpFloat(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

// One open SQLite connection with its prepared statements.
struct SettingsStore::Db {
    sqlite3* handle = nullptr;
    std::string path;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Db() {
        for (sqlite3_stmt* s : {selectAll, upsert, remove, removeAll}) sqlite3_finalize(s);
        sqlite3_close_v2(handle);
    }

    // Runs `sql` to the end; the first column of the first row goes to `first` when given.
    Status Exec(const char* sql, std::string* first = nullptr) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
        if (rc != SQLITE_OK) return Fail(handle, rc);
        bool firstRow = true;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (first && firstRow) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                *first = t ? reinterpret_cast<const char*>(t) : "";
            }
            firstRow = false;
        }
        const Status st = rc == SQLITE_DONE ? Status{} : Fail(handle, rc);
        sqlite3_finalize(s);
        return st;
    }

    Status Prepare(const char* sql, sqlite3_stmt** out) {
        const int rc = sqlite3_prepare_v2(handle, sql, -1, out, nullptr);
        return rc == SQLITE_OK ? Status{} : Fail(handle, rc);
    }

    // Refuses a database that holds anything but our table; `empty` tells that it holds nothing yet.
    // Only reads, so a file that is not ours is set aside exactly as it was found.
    Status CheckSchema(bool& empty) {
        std::string count;
        Status st = Exec("SELECT count(*) FROM sqlite_master", &count);
        if (!st.ok()) return st;
        sqlite3_stmt* info = nullptr;
        if (st = Prepare("PRAGMA table_info(settings)", &info); !st.ok()) return st;
        int columns = 0, matched = 0, rc;
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            ++columns;
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            const std::string n = name ? name : "";
            const bool pk = sqlite3_column_int(info, 5) != 0;
            if ((n == "key" && pk) || n == "kind" || n == "ivalue" || n == "fvalue" || n == "svalue")
                ++matched;
        }
        st = rc == SQLITE_DONE ? Status{} : Fail(handle, rc);
        sqlite3_finalize(info);
        if (!st.ok()) return st;
        empty = columns == 0 && count == "0";
        if (empty) return {};
        if (columns == 0) return {SQLITE_CORRUPT, "the database holds other tables and no settings table"};
        if (matched != 5 || columns != 5) return {SQLITE_CORRUPT, "the settings table has other columns"};
        return {};
    }

    Status Load(std::map<std::string, Value>& out) {
        int rc, skipped = 0;
        while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
            const auto* k = static_cast<const char*>(sqlite3_column_blob(selectAll, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 0)));
            switch (sqlite3_column_int(selectAll, 1)) {
                case kInt: {
                    const sqlite3_int64 v = sqlite3_column_int64(selectAll, 2);
                    out[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
                    break;
                }
                case kFloat: {
                    const double v = sqlite3_column_double(selectAll, 3);
                    const double lim = std::numeric_limits<float>::max();
                    out[key] = static_cast<float>(std::isfinite(v) ? std::clamp(v, -lim, lim) : v);
                    break;
                }
                case kText: {
                    const auto* t = static_cast<const char*>(sqlite3_column_blob(selectAll, 4));
                    out[key] =
                        std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 4)));
                    break;
                }
                default:
                    ++skipped;
            }
        }
        const Status st = rc == SQLITE_DONE ? Status{} : Fail(handle, rc);
        sqlite3_reset(selectAll);
        if (skipped)
            Log::Warn("Settings store: ignored " + std::to_string(skipped) + " entries of unknown type");
        return st;
    }

    // Runs a prepared write statement once, in autocommit, and readies it for the next use.
    Status Run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        Status st = rc == SQLITE_DONE ? Status{} : Fail(handle, rc);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return st;
    }

    Status Write(const std::string& key, const Value& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kInt);
            sqlite3_bind_int64(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kFloat);
            sqlite3_bind_double(upsert, 4, *f);
        } else {
            const std::string& t = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kText);
            sqlite3_bind_text(upsert, 5, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        return Run(upsert);
    }

    Status Delete(const std::string& key) {
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return Run(remove);
    }

    // Fills a fresh database with `values` in one transaction, so a rebuild is all or nothing.
    Status WriteAll(const std::map<std::string, Value>& values) {
        if (values.empty()) return {};
        Status st = Exec("BEGIN IMMEDIATE");
        if (!st.ok()) return st;
        for (const auto& [key, value] : values) {
            if (st = Write(key, value); !st.ok()) {
                Exec("ROLLBACK");
                return st;
            }
        }
        return Exec("COMMIT");
    }

    static std::unique_ptr<Db> Connect(const std::string& path, std::map<std::string, Value>& loaded,
                                       Status& status) {
        auto db = std::make_unique<Db>();
        db->path = path;
        const int rc =
            sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            status = Fail(db->handle, rc);
            return nullptr;
        }
        sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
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
        if (status = db->Exec("PRAGMA journal_mode=WAL", &mode); !status.ok()) return nullptr;
        if (path != kMemoryPath && mode != "wal")
            Log::Info("Settings store " + path + " runs in journal mode '" + mode + "', not WAL");
        if (status = db->Exec("PRAGMA synchronous=FULL"); !status.ok()) return nullptr;
        if (empty) {
            status = db->Exec(
                "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                " ivalue INTEGER, fvalue REAL, svalue TEXT)");
            if (!status.ok()) return nullptr;
        }
        if (status = db->Prepare("SELECT key, kind, ivalue, fvalue, svalue FROM settings", &db->selectAll);
            !status.ok())
            return nullptr;
        if (status = db->Prepare("INSERT OR REPLACE INTO settings(key, kind, ivalue, fvalue, svalue)"
                                 " VALUES(?1, ?2, ?3, ?4, ?5)",
                                 &db->upsert);
            !status.ok())
            return nullptr;
        if (status = db->Prepare("DELETE FROM settings WHERE key = ?1", &db->remove); !status.ok())
            return nullptr;
        if (status = db->Prepare("DELETE FROM settings", &db->removeAll); !status.ok()) return nullptr;
        loaded.clear();
        if (status = db->Load(loaded); !status.ok()) return nullptr;
        return db;
    }
};

namespace {

// Renames `path` (and its WAL companions) to "<path>.broken-<unix time>", adding "-2", "-3" ... when a file
// of that name is already there. Returns the new name, or "" when the rename failed.
std::string SetAside(const std::string& path) {
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; Exists(aside) && n < 100; ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
    for (const char* companion : {"-wal", "-shm"}) {
        if (Exists(path + companion)) std::rename((path + companion).c_str(), (aside + companion).c_str());
    }
    return aside;
}

}  // namespace

SettingsStore::SettingsStore() {
    OpenInMemory();
}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::inMemory() const {
    return !db_ || db_->path == kMemoryPath;
}

void SettingsStore::OpenInMemory() {
    db_.reset();
    values_.clear();
    Status st;
    db_ = Db::Connect(kMemoryPath, values_, st);
    if (!db_)
        Log::Error("Settings store: no in-memory database (" + st.why + "); values live in memory only");
}

bool SettingsStore::Open(const std::string& path) {
    db_.reset();
    values_.clear();
    Status st;
    if ((db_ = Db::Connect(path, values_, st))) return true;
    if (Transient(st.code)) {
        Log::Warn("Settings store " + path + " cannot be used now (" + st.why +
                  "); settings are kept in memory for this run");
        OpenInMemory();
        return false;
    }
    const std::string aside = SetAside(path);
    if (aside.empty()) {
        Log::Warn("Settings store " + path + " is unusable (" + st.why +
                  ") and could not be set aside; settings are kept in memory for this run");
        OpenInMemory();
        return false;
    }
    Log::Warn("Settings store " + path + " is unusable (" + st.why + "); moved to " + aside +
              " and starting afresh");
    if ((db_ = Db::Connect(path, values_, st))) return true;
    Log::Warn("Settings store: a fresh " + path + " could not be made (" + st.why +
              "); settings are kept in memory for this run");
    OpenInMemory();
    return false;
}

void SettingsStore::Recover(const std::string& why) {
    const std::string path = db_ ? db_->path : std::string(kMemoryPath);
    db_.reset();
    std::map<std::string, Value> ignored;
    Status st;
    if (path != kMemoryPath) {
        const std::string aside = SetAside(path);
        if (!aside.empty()) {
            Log::Warn("Settings store " + path + " failed on a write (" + why + "); moved to " + aside +
                      " and rebuilt from the values in memory");
            db_ = Db::Connect(path, ignored, st);
            if (db_) st = db_->WriteAll(values_);
            if (db_ && st.ok()) return;
        } else {
            st.why = "it could not be set aside";
        }
        Log::Warn("Settings store " + path + " failed on a write (" + why + ") and could not be rebuilt (" +
                  st.why + "); settings are kept in memory for this run");
    } else {
        Log::Warn("Settings store: the in-memory database failed (" + why + "); starting a new one");
    }
    db_ = Db::Connect(kMemoryPath, ignored, st);
    if (db_) st = db_->WriteAll(values_);
    if (!db_ || !st.ok()) {
        db_.reset();
        Log::Error("Settings store: no database at all (" + st.why + "); values live in memory only");
    }
}

void SettingsStore::Put(const std::string& key, Value value) {
    values_[key] = value;
    if (!db_) return;
    const Status st = db_->Write(key, value);
    if (st.ok()) return;
    if (Transient(st.code))
        Log::Warn("Settings store: could not save " + key + " now (" + st.why + ")");
    else
        Recover(st.why);
}

int SettingsStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float SettingsStore::GetFloat(const std::string& key) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string SettingsStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    // SQLite keeps NaN as NULL, which would read back as 0 after a restart anyway.
    if (std::isnan(value)) {
        Log::Warn("Settings store: " + key + " was given NaN; stored 0");
        value = 0.0f;
    }
    Put(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0 || !db_) return;
    const Status st = db_->Delete(key);
    if (st.ok()) return;
    if (Transient(st.code))
        Log::Warn("Settings store: could not delete " + key + " now (" + st.why + ")");
    else
        Recover(st.why);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    const Status st = db_->Run(db_->removeAll);
    if (st.ok()) return;
    if (Transient(st.code))
        Log::Warn("Settings store: could not delete all keys now (" + st.why + ")");
    else
        Recover(st.why);
}

nlohmann::json SettingsStore::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::json& slot = out[ToValidUtf8(key)];
        if (const int* i = std::get_if<int>(&value))
            slot = *i;
        else if (const float* f = std::get_if<float>(&value))
            slot = DumpFloat(*f);
        else
            slot = ToValidUtf8(std::get<std::string>(value));
    }
    return out;
}

}  // namespace plat
