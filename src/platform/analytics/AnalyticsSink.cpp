#include "platform/analytics/AnalyticsSink.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace plat {
namespace {
std::string NowUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}
}  // namespace

AnalyticsSink& AnalyticsSink::Get() {
    static AnalyticsSink sink;
    return sink;
}

AnalyticsSink::~AnalyticsSink() {
    Close();
}

bool AnalyticsSink::Open(const std::string& path) {
    Close();
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) plat::Log::Warn("Analytics: cannot open " + path + "; events go to the log only");
    return file_ != nullptr;
}

void AnalyticsSink::Close() {
    if (file_) {
        plat::Log::Flush();  // its lines queued beside are written first
        std::fclose(file_);
    }
    file_ = nullptr;
}

void AnalyticsSink::Log(const std::string& name) {
    AnalyticsEvent e{name, NowUtc()};
    plat::Log::Info("Analytics event: " + name);
    if (file_) {
        const std::string line = nlohmann::json{{"name", e.name}, {"time", e.time}}.dump(
                                     -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                                 "\n";
        // Flushed at once (a crash right after must not lose the event), beside the main loop when the
        // log writes beside: the file is only closed after what was queued for it.
        plat::Log::WriteBeside([file = file_, line] {
            std::fputs(line.c_str(), file);
            std::fflush(file);
        });
    }
    recent_.push_back(std::move(e));
    if (recent_.size() > kRecentCap) recent_.pop_front();
}

std::vector<AnalyticsEvent> AnalyticsSink::TakeRecent() {
    std::vector<AnalyticsEvent> out(recent_.begin(), recent_.end());
    recent_.clear();
    return out;
}

}  // namespace plat
