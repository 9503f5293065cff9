// The settings kept in memory and written through to the database, with the fallbacks for when it fails.
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#if defined(__linux__)
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Async.h"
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

// The file's side of the store. Writes come in groups (one write, or a batch) in the order made; with a
// thread they run there one group after another, otherwise on the caller's thread as they come. `db`,
// `applied` and `unsaved` belong to whichever thread runs the writes: the main thread touches them only
// with nothing queued or running (after Flush), and `unsaved` and the queue are shared under `mutex`.
class SettingsStore::Writer {
  public:
    explicit Writer(bool beside) {
        if (beside && kHasThreads) thread_ = std::thread([this] { Loop(); });
    }
    // Every write queued reaches the file before the thread ends.
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        work_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Submit(std::vector<Op> ops) {
        if (ops.empty()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const Op& op : ops)
                if (op.kind == Op::Kind::Write) ++pending_[op.key];
            made_ += ops.size();
            queue_.push_back(std::move(ops));
        }
        if (thread_.joinable())
            work_.notify_one();
        else
            RunQueued();
    }

    void Flush() {
        std::unique_lock<std::mutex> lock(mutex_);
        drained_.wait(lock, [this] { return done_ == made_; });
    }

    // Whether a write of the value memory already holds for `key` may be skipped: none of its writes is
    // queued or running, and the last one reached the file.
    bool Settled(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        return !pending_.count(key) && !unsaved_.count(key);
    }
    void ClearUnsaved() {
        std::lock_guard<std::mutex> lock(mutex_);
        unsaved_.clear();
    }

    std::unique_ptr<SettingsDb> db;
    std::map<std::string, Value> applied;  // what the file was given, in the order of the writes run

  private:
    void Loop() {
#if defined(__linux__)
        // Below the main thread, so that waking up it never takes the core of a frame; above the solver's
        // workers (19), as its writes are to land within a frame.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        pthread_setname_np(pthread_self(), "store-writer");
#endif
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::vector<Op> ops = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            Apply(ops);
            lock.lock();
            Done(ops);
        }
    }
    void RunQueued() {
        for (;;) {
            std::vector<Op> ops;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (queue_.empty()) return;
                ops = std::move(queue_.front());
                queue_.pop_front();
            }
            Apply(ops);
            std::lock_guard<std::mutex> lock(mutex_);
            Done(ops);
        }
    }
    // Caller holds the mutex.
    void Done(const std::vector<Op>& ops) {
        for (const Op& op : ops)
            if (op.kind == Op::Kind::Write)
                if (auto it = pending_.find(op.key); it != pending_.end() && --it->second == 0)
                    pending_.erase(it);
        done_ += ops.size();
        drained_.notify_all();
    }
    bool Unsaved(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        return unsaved_.count(key) != 0;
    }
    void MarkUnsaved(const std::string& key, bool unsaved) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (unsaved)
            unsaved_.insert(key);
        else
            unsaved_.erase(key);
    }

    void Apply(const std::vector<Op>& ops) {
        if (ops.size() > 1 && db && ApplyTogether(ops)) return;
        for (const Op& op : ops) ApplyOne(op);
    }

    // The same writes as one at a time, in one transaction; false, with nothing changed, when it failed.
    bool ApplyTogether(const std::vector<Op>& ops) {
        std::map<std::string, Value> before = applied;
        std::vector<const Op*> written;
        bool ok = db->Begin().ok();
        for (size_t i = 0; ok && i < ops.size(); ++i) {
            const Op& op = ops[i];
            switch (op.kind) {
                case Op::Kind::Write: {
                    auto it = applied.find(op.key);
                    if (it != applied.end() && Same(it->second, op.value) && !Unsaved(op.key)) continue;
                    applied[op.key] = op.value;
                    ok = db->Write(op.key, op.value).ok();
                    break;
                }
                case Op::Kind::Delete:
                    applied.erase(op.key);
                    ok = db->Delete(op.key).ok();
                    break;
                case Op::Kind::DeleteAll:
                    applied.clear();
                    ok = db->DeleteAll().ok();
                    break;
            }
            written.push_back(&op);
        }
        if (ok) ok = db->Commit().ok();
        if (!ok) {
            db->Rollback();
            applied = std::move(before);
            return false;
        }
        for (const Op* op : written) {
            if (op->kind == Op::Kind::Write)
                MarkUnsaved(op->key, false);
            else if (op->kind == Op::Kind::DeleteAll)
                ClearUnsaved();
        }
        return true;
    }

    void ApplyOne(const Op& op) {
        Status st;
        switch (op.kind) {
            case Op::Kind::Write: {
                // The value the file already holds is not written again: each write is a transaction, and
                // screens set their values as they start whether they changed or not.
                auto it = applied.find(op.key);
                if (it != applied.end() && Same(it->second, op.value) && !Unsaved(op.key)) return;
                applied[op.key] = op.value;
                if (!db) return;
                st = db->Write(op.key, op.value);
                MarkUnsaved(op.key, !st.ok());
                if (st.ok()) return;
                if (st.transient()) {
                    Log::Warn("Settings store: could not save " + op.key + " now (" + st.why + ")");
                } else {
                    Recover(st);
                    if (db) ClearUnsaved();  // a database after recovery was given every value
                }
                return;
            }
            case Op::Kind::Delete:
                applied.erase(op.key);
                if (!db) return;
                st = db->Delete(op.key);
                if (st.ok()) return;
                if (st.transient())
                    Log::Warn("Settings store: could not delete " + op.key + " now (" + st.why + ")");
                else
                    Recover(st);
                return;
            case Op::Kind::DeleteAll:
                applied.clear();
                ClearUnsaved();
                if (!db) return;
                st = db->DeleteAll();
                if (st.ok()) return;
                if (st.transient())
                    Log::Warn("Settings store: could not delete all keys now (" + st.why + ")");
                else
                    Recover(st);
                return;
        }
    }

    // After a failed write: a damaged file is moved aside and rebuilt from the values written so far; any
    // other failure leaves the file as it is and the store goes on in memory.
    void Recover(const Status& failure) {
        const std::string why = failure.why;
        const std::string path = db ? db->path() : std::string(SettingsDb::kMemoryPath);
        db.reset();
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
                db = SettingsDb::Connect(path, ignored, st);
                if (db) st = db->WriteAll(applied);
                if (db && st.ok()) return;
            } else {
                st.why = "it could not be set aside";
            }
            Log::Warn("Settings store " + path + " failed on a write (" + why +
                      ") and could not be rebuilt (" + st.why +
                      "); settings are kept in memory for this run");
        } else {
            Log::Warn("Settings store: the in-memory database failed (" + why + "); starting a new one");
        }
        db = SettingsDb::Connect(SettingsDb::kMemoryPath, ignored, st);
        if (db) st = db->WriteAll(applied);
        if (!db || !st.ok()) {
            db.reset();
            Log::Error("Settings store: no database at all (" + st.why + "); values live in memory only");
        }
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable work_, drained_;
    std::deque<std::vector<Op>> queue_;
    uint64_t made_ = 0, done_ = 0;        // writes queued, and run to their end
    std::map<std::string, int> pending_;  // keys with writes queued or running
    std::set<std::string> unsaved_;       // keys whose last write did not reach the file (written again)
    bool stop_ = false;
};

SettingsStore::SettingsStore(Writes writes) : writer_(std::make_unique<Writer>(writes == Writes::Beside)) {
    OpenInMemory();
}
SettingsStore::~SettingsStore() = default;

void SettingsStore::Flush() const {
    writer_->Flush();
}

bool SettingsStore::inMemory() const {
    Flush();
    return !writer_->db || writer_->db->path() == SettingsDb::kMemoryPath;
}

void SettingsStore::OpenInMemory() {
    Flush();
    std::unique_ptr<SettingsDb>& db = writer_->db;
    db.reset();
    values_.clear();
    writer_->ClearUnsaved();
    Status st;
    db = SettingsDb::Connect(SettingsDb::kMemoryPath, values_, st);
    if (!db) Log::Error("Settings store: no in-memory database (" + st.why + "); values live in memory only");
    writer_->applied = values_;
}

bool SettingsStore::Open(const std::string& path) {
    const bool onFile = OpenFile(path);
    writer_->applied = values_;
    return onFile;
}

bool SettingsStore::OpenFile(const std::string& path) {
    Flush();
    std::unique_ptr<SettingsDb>& db = writer_->db;
    db.reset();
    values_.clear();
    writer_->ClearUnsaved();
    Status st;
    if ((db = SettingsDb::Connect(path, values_, st))) return true;
    if (!st.damaged()) {
        // A full or failing disk, a file that may not be opened or written: the file may well hold every
        // value intact, so it is left exactly as it is; what of it can be read is used for this run.
        std::map<std::string, Value> readable;
        Status readSt;
        SettingsDb::ReadWhatReads(path, readable, readSt);
        OpenInMemory();
        values_ = std::move(readable);
        if (db) db->WriteAll(values_);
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
        if (db) db->WriteAll(values_);
        return false;
    }
    std::map<std::string, Value> ignored;
    if ((db = SettingsDb::Connect(path, ignored, st)) && (st = db->WriteAll(salvaged)).ok()) {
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
    if (db) db->WriteAll(values_);
    return false;
}

void SettingsStore::Put(const std::string& key, Value value) {
    // Skipped only when the writer would skip it too: nothing queued for the key and its last write saved.
    if (auto it = values_.find(key); it != values_.end() && Same(it->second, value) && writer_->Settled(key))
        return;
    values_[key] = value;
    Queue({Op::Kind::Write, key, std::move(value)});
}

void SettingsStore::Queue(Op op) {
    if (batchDepth_ > 0) {
        batched_.push_back(std::move(op));
        return;
    }
    std::vector<Op> one;
    one.push_back(std::move(op));
    writer_->Submit(std::move(one));
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    ++store_.batchDepth_;
}

SettingsStore::Batch::~Batch() {
    if (--store_.batchDepth_ > 0) return;
    store_.writer_->Submit(std::move(store_.batched_));
    store_.batched_.clear();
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
    if (values_.erase(key) == 0) return;
    Queue({Op::Kind::Delete, key, 0});
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Queue({Op::Kind::DeleteAll, {}, 0});
}

nlohmann::json SettingsStore::Dump() const {
    Flush();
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
