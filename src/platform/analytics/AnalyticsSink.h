#pragma once
// Named analytics events, one JSON line each ({"name": ..., "time": ...}) appended to a file (written
// with the log's file lines, beside the main loop when the log writes beside), and kept in a short list
// that the headless state dump drains. Main loop only.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace plat {

struct AnalyticsEvent {
    std::string name;
    std::string time;  // UTC, ISO 8601 with milliseconds
};

class AnalyticsSink {
  public:
    static AnalyticsSink& Get();

    // Appends to `path` from now on; empty closes the file. False with a log line when it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    void Log(const std::string& name);

    // Events since the previous call (the newest kRecentCap at most), oldest first; clears them.
    std::vector<AnalyticsEvent> TakeRecent();
    static constexpr size_t kRecentCap = 1000;

    ~AnalyticsSink();

  private:
    AnalyticsSink() = default;
    std::FILE* file_ = nullptr;
    std::deque<AnalyticsEvent> recent_;
};

}  // namespace plat
