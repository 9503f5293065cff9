#pragma once
// The diagnostic log: one plain line per call on stderr, in the log file once one is open, and in a
// short in-memory list that the headless state dump drains. Safe to call from any thread.
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Log {
  public:
    static void Info(const std::string& text);
    static void Warn(const std::string& text);
    static void Error(const std::string& text);

    // Appends to `path` from now on (a previously opened file is closed). False, with a warning on
    // stderr, when the file cannot be opened; logging then goes on without a file.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // The stderr copy; on by default, tests switch it off.
    static void SetEcho(bool on);
    // The stderr copy keeps only errors (a player's terminal); the file and the list still get all.
    static void SetEchoErrorsOnly(bool on);

    // From now on the file's lines are written on a thread of their own, in the order logged, so that a
    // line costs its caller no file write (the stderr copy and the recent list still get it at once).
    // Off by default; a build without threads always writes directly. What is queued at exit is written.
    static void WriteFilesBeside(bool on);
    // Returns once every line logged so far, and every WriteBeside task posted, has been written.
    static void Flush();
    // Runs `write` after the file lines queued before it, on the file thread when writing beside, else at
    // once (the analytics file goes through it, keeping its lines in order with the log's).
    static void WriteBeside(std::function<void()> write);

    // Lines logged since the previous call (the newest kRecentCap at most), oldest first; clears them.
    static std::vector<std::string> TakeRecent();

    static constexpr size_t kRecentCap = 1000;
    // A log file that would grow past this is moved to "<path>.old" (replacing the previous one).
    static constexpr long kFileCapBytes = 1 << 20;
};

}  // namespace plat
