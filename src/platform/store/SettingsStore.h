#pragma once
// The game's persistent key-value store of ints, floats and texts, kept in one SQLite file.
//
// A key holds one value of one type. Reading a key that is missing, or that holds another type than the
// one asked for, gives that type's default (0, 0.0f, ""); writing a key replaces its value and its type.
// Every write goes to the file in the order made, each in its own transaction (or its batch's, see
// Batch); writing the value a key already holds, once the file has it, changes nothing and is not written
// again. Values are kept in memory, so reads never touch the file, see every write made at once, and a
// file that breaks while the game runs loses nothing. With Writes::Beside the file writes run on a thread
// of the store's own, so that a write costs its caller only the queueing; Flush waits for them, and so do
// Dump, inMemory, Open and the destructor. Only a file SQLite finds damaged (or not a database) is set
// aside, as "<path>.broken-<unix time>", with every value that still reads carried over into a fresh file;
// a full or failing disk, or a file that may not be opened or written, is left untouched and the store
// runs in memory for that run. The store never throws; problems go to the log.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SettingsDb.h"

namespace plat {

class SettingsStore {
  public:
    // Where the file is written: on the caller's thread as each write is made, or on the store's writer
    // thread. A build without threads (the browser's) writes directly either way.
    enum class Writes { Direct, Beside };
    explicit SettingsStore(Writes writes = Writes::Direct);  // starts in memory until Open
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Uses the file at `path`, creating it when missing. A damaged file is set aside and a fresh one made
    // from what still reads. True when the store is backed by a file; false when it had to fall back to
    // memory (then with the values that could be read from the file).
    bool Open(const std::string& path);
    // A store that lives only as long as this object (tests, runs without a data folder).
    void OpenInMemory();
    bool inMemory() const;

    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);  // NaN is stored as 0
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    // The type a key holds, so that a reader can tell a missing key from one holding another type.
    enum class Kind { Missing, Int, Float, Text };
    Kind KindOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Every key with its value in its stored type, e.g. {"GAME_MODE": 1, "Music": 0.5, "USER_DATA":
    // "*+1-0-0"}. Bytes that are not UTF-8 are shown as U+FFFD so the result can always be serialised.
    // Every key with its value as the file holds it: waits for the writes made so far first.
    nlohmann::json Dump() const;

    // Returns once every write made so far has reached the file, or failed and been dealt with as a
    // failed write is (at once with Writes::Direct).
    void Flush() const;

    // The writes made while a batch lives (batches nest: the outermost) reach the file together, in one
    // transaction, when it ends: a kill keeps all of them or none. Should that transaction fail, they are
    // written again one by one, each failure handled as for a write made alone.
    class Batch {
      public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        SettingsStore& store_;
    };

  private:
    using Value = std::variant<int, float, std::string>;
    struct Op {
        enum class Kind { Write, Delete, DeleteAll } kind;
        std::string key;
        Value value;
    };
    class Writer;  // the file's side: the database, what it was given, the thread that writes it
    bool OpenFile(const std::string& path);
    void Put(const std::string& key, Value value);
    void Queue(Op op);
    static bool Same(const Value& a, const Value& b);

    std::map<std::string, Value> values_;  // every write made, at once: what reads see
    std::unique_ptr<Writer> writer_;
    int batchDepth_ = 0;
    std::vector<Op> batched_;  // the writes of the open batch
};

}  // namespace plat
