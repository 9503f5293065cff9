#pragma once
// One open SQLite connection of the settings store: opening and checking the file, reading it whole, and
// writing, deleting and rebuilding its entries. Also sets a damaged file aside.
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SettingsDb {
  public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;

    // The path that opens a database living only in memory.
    static constexpr const char* kMemoryPath = ":memory:";

    // Outcome of one database step: SQLite's primary result code and its message.
    struct Status {
        int code = 0;  // SQLITE_OK
        std::string why;
        bool ok() const;
        // Errors that say nothing about the file itself: another process holds a lock, the disk or memory
        // is full. Setting the file aside for those would hide good data, so the store only skips the write.
        bool transient() const;
        // SQLite found that the file is no database, or a damaged one (or not ours): the only errors for
        // which the file is set aside. A full disk, a file that may not be opened or written, a failing
        // disk leave it as it is.
        bool damaged() const;
    };

    // Opens (or creates) the database at `path`, checks it is sound and ours, makes the table when the file
    // is new and reads every entry into `loaded`. Null, with the reason in `status`, when any step fails.
    static std::unique_ptr<SettingsDb> Connect(const std::string& path, Values& loaded, Status& status);

    // Reads, without writing anything, every entry of the file at `path` that still reads, in key order
    // up to the first that does not. Returns how many it read; `status` tells why it stopped early.
    static int ReadWhatReads(const std::string& path, Values& out, Status& status);

    // Renames `path` (and its WAL companions) to "<path>.broken-<unix time>", adding "-2", "-3" ... when a
    // file of that name is already there. Returns the new name, or "" when the rename failed.
    static std::string SetAside(const std::string& path);

    SettingsDb() = default;
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    const std::string& path() const { return path_; }

    // Each write runs once, in autocommit.
    Status Write(const std::string& key, const Value& value);
    Status Delete(const std::string& key);
    Status DeleteAll();
    // Fills a fresh database with `values` in one transaction, so a rebuild is all or nothing.
    Status WriteAll(const Values& values);
    // A transaction around several writes; Rollback after any failure in it (harmless when SQLite has
    // already rolled it back itself).
    Status Begin();
    Status Commit();
    void Rollback();

  private:
    // Runs `sql` to the end; the first column of the first row goes to `first` when given.
    Status Exec(const char* sql, std::string* first = nullptr);
    Status Prepare(const char* sql, sqlite3_stmt** out);
    // Refuses a database that holds anything but our table; `empty` tells that it holds nothing yet.
    // Only reads, so a file that is not ours is set aside exactly as it was found.
    Status CheckSchema(bool& empty);
    Status Load(Values& out);
    // Runs a prepared write statement once, in autocommit, and readies it for the next use.
    Status Run(sqlite3_stmt* s);

    sqlite3* handle_ = nullptr;
    std::string path_;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace plat
