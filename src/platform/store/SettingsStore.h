#pragma once
// The game's persistent key-value store of ints, floats and texts, kept in one SQLite file.
//
// A key holds one value of one type. Reading a key that is missing, or that holds another type than the
// one asked for, gives that type's default (0, 0.0f, ""); writing a key replaces its value and its type.
// Every write goes to the file at once, in its own transaction. Values are also kept in memory, so reads
// never touch the file and a file that breaks while the game runs loses nothing: it is set aside as
// "<path>.broken-<unix time>" and the values are written to a fresh file (or kept in memory only, when
// even that fails). The store never throws; problems go to the log.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace plat {

class SettingsDb;

class SettingsStore {
  public:
    SettingsStore();  // starts in memory until Open
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Uses the file at `path`, creating it when missing. A damaged or unusable file is set aside and a fresh
    // one made. True when the store is backed by a file; false when it had to fall back to memory.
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
    // Moves the broken file aside and rebuilds a fresh one from the values in memory.
    void Recover(const std::string& why);

    std::unique_ptr<SettingsDb> db_;
    std::map<std::string, Value> values_;
};

}  // namespace plat
