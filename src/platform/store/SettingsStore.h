#pragma once
// The game's persistent key-value store of ints, floats and texts, kept in one SQLite file.
//
// A key holds one value of one type. Reading a key that is missing, or that holds another type than the
// one asked for, gives that type's default (0, 0.0f, ""); writing a key replaces its value and its type.
// Every write goes to the file at once, in its own transaction; writing the value a key already holds,
// once the file has it, changes nothing and is not written again. Values are also kept in memory, so reads
// never touch the file and a file that breaks while the game runs loses nothing. Only a file SQLite finds
// damaged (or not a database) is set aside, as "<path>.broken-<unix time>", with every value that still
// reads carried over into a fresh file; a full or failing disk, or a file that may not be opened or
// written, is left untouched and the store runs in memory for that run. The store never throws;
// problems go to the log.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>

#include "platform/store/SettingsDb.h"

namespace plat {

class SettingsStore {
  public:
    SettingsStore();  // starts in memory until Open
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
    nlohmann::json Dump() const;

  private:
    using Value = std::variant<int, float, std::string>;
    void Put(const std::string& key, Value value);
    static bool Same(const Value& a, const Value& b);
    // After a failed write: a damaged file is moved aside and rebuilt from the values in memory; any other
    // failure leaves the file as it is and the store goes on in memory.
    void Recover(const SettingsDb::Status& failure);

    std::unique_ptr<SettingsDb> db_;
    std::map<std::string, Value> values_;
    std::set<std::string> unsaved_;  // keys whose last write did not reach the file (written again)
};

}  // namespace plat
