// The settings kept in memory and written through to the database, with the fallbacks for when it fails.
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/store/SettingsDb.h"

namespace plat {
namespace {

using Status = SettingsDb::Status;

// Shortest decimal that reads back as the same float, so the dump shows 0.1 rather than 0.100000001490116.
// Found digit by digit: not every standard library has to_chars for floats (the browser build's lacks it).
double DumpFloat(float f) {
    char buf[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    return f;
}

}  // namespace

SettingsStore::SettingsStore() {
    OpenInMemory();
}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::inMemory() const {
    return !db_ || db_->path() == SettingsDb::kMemoryPath;
}

void SettingsStore::OpenInMemory() {
    db_.reset();
    values_.clear();
    unsaved_.clear();
    Status st;
    db_ = SettingsDb::Connect(SettingsDb::kMemoryPath, values_, st);
    if (!db_)
        Log::Error("Settings store: no in-memory database (" + st.why + "); values live in memory only");
}

bool SettingsStore::Open(const std::string& path) {
    db_.reset();
    values_.clear();
    unsaved_.clear();
    Status st;
    if ((db_ = SettingsDb::Connect(path, values_, st))) return true;
    if (!st.damaged()) {
        // A full or failing disk, a file that may not be opened or written: the file may well hold every
        // value intact, so it is left exactly as it is; what of it can be read is used for this run.
        std::map<std::string, Value> readable;
        Status readSt;
        SettingsDb::ReadWhatReads(path, readable, readSt);
        OpenInMemory();
        values_ = std::move(readable);
        if (db_) db_->WriteAll(values_);
        const std::string what =
            st.code == SQLITE_READONLY ? " is read-only" : " cannot be used (" + st.why + ")";
        Log::Warn("Settings store " + path + what +
                  "; the file is left as it is and settings are kept in memory" + " for this run (" +
                  std::to_string(values_.size()) + " values read from it)");
        return false;
    }
    // Damaged: whatever still reads goes into the fresh file, and the old one is kept beside it.
    const std::string damage = st.why;
    std::map<std::string, Value> salvaged;
    Status readSt;
    SettingsDb::ReadWhatReads(path, salvaged, readSt);
    const std::string aside = SettingsDb::SetAside(path);
    if (aside.empty()) {
        Log::Warn("Settings store " + path + " is unusable (" + st.why +
                  ") and could not be set aside; settings are kept in memory for this run");
        OpenInMemory();
        values_ = std::move(salvaged);
        if (db_) db_->WriteAll(values_);
        return false;
    }
    std::map<std::string, Value> ignored;
    if ((db_ = SettingsDb::Connect(path, ignored, st)) && (st = db_->WriteAll(salvaged)).ok()) {
        values_ = std::move(salvaged);
        Log::Warn("Settings store " + path + " is unusable (" + damage + "); moved to " + aside +
                  " and started afresh with the " + std::to_string(values_.size()) +
                  " values that still read");
        return true;
    }
    Log::Warn("Settings store: a fresh " + path + " could not be made (" + st.why +
              "); settings are kept in memory for this run");
    OpenInMemory();
    values_ = std::move(salvaged);
    if (db_) db_->WriteAll(values_);
    return false;
}

void SettingsStore::Recover(const Status& failure) {
    const std::string why = failure.why;
    const std::string path = db_ ? db_->path() : std::string(SettingsDb::kMemoryPath);
    db_.reset();
    std::map<std::string, Value> ignored;
    Status st;
    if (path != SettingsDb::kMemoryPath && !failure.damaged()) {
        Log::Warn("Settings store " + path + " failed on a write (" + why +
                  "); the file is left as it is and settings are kept in memory for this run");
    } else if (path != SettingsDb::kMemoryPath) {
        const std::string aside = SettingsDb::SetAside(path);
        if (!aside.empty()) {
            Log::Warn("Settings store " + path + " failed on a write (" + why + "); moved to " + aside +
                      " and rebuilt from the values in memory");
            db_ = SettingsDb::Connect(path, ignored, st);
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
    db_ = SettingsDb::Connect(SettingsDb::kMemoryPath, ignored, st);
    if (db_) st = db_->WriteAll(values_);
    if (!db_ || !st.ok()) {
        db_.reset();
        Log::Error("Settings store: no database at all (" + st.why + "); values live in memory only");
    }
}

void SettingsStore::Put(const std::string& key, Value value) {
    // The value the file already holds is not written again: each write is a transaction, and screens
    // set their values as they start whether they changed or not.
    if (auto it = values_.find(key); it != values_.end() && Same(it->second, value) && !unsaved_.count(key))
        return;
    values_[key] = value;
    if (!db_) return;
    const Status st = db_->Write(key, value);
    if (st.ok()) {
        unsaved_.erase(key);
        return;
    }
    unsaved_.insert(key);
    if (st.transient()) {
        Log::Warn("Settings store: could not save " + key + " now (" + st.why + ")");
    } else {
        Recover(st);
        if (db_) unsaved_.clear();  // a database after recovery was given every value
    }
}

bool SettingsStore::Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Floats by their bits: -0 is not 0 to the file. (memcpy: the browser build's library has no bit_cast.)
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        uint32_t x, y;
        std::memcpy(&x, f, sizeof x);
        std::memcpy(&y, &g, sizeof y);
        return x == y;
    }
    return a == b;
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

SettingsStore::Kind SettingsStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Missing;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::Text;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0 || !db_) return;
    const Status st = db_->Delete(key);
    if (st.ok()) return;
    if (st.transient())
        Log::Warn("Settings store: could not delete " + key + " now (" + st.why + ")");
    else
        Recover(st);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    unsaved_.clear();
    if (!db_) return;
    const Status st = db_->DeleteAll();
    if (st.ok()) return;
    if (st.transient())
        Log::Warn("Settings store: could not delete all keys now (" + st.why + ")");
    else
        Recover(st);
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
