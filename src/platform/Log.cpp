#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>

namespace plat {
namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    bool echoErrorsOnly = false;
    std::FILE* file = nullptr;
    std::string path;
    long fileBytes = 0;
    std::deque<std::string> recent;
};

// Never destroyed: a detached helper thread may still log while static destructors run at exit.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// One call is one line: newlines and other control bytes (terminal escapes in outside text) become spaces.
std::string OneLine(const char* tag, const std::string& text) {
    std::string line = tag;
    line.reserve(line.size() + text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        line.push_back(u < 0x20 || u == 0x7f ? ' ' : c);
    }
    return line;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S ", &local);
    return buf;
}

// Caller holds the mutex.
void RotateIfFull(LogState& s, long incoming) {
    if (s.fileBytes == 0 || s.fileBytes + incoming <= Log::kFileCapBytes) return;
    std::fclose(s.file);
    std::rename(s.path.c_str(), (s.path + ".old").c_str());
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
    if (!s.file && s.echo) std::cerr << "[warn] log file " << s.path << " could not be reopened\n";
}

void Write(const char* tag, const std::string& text, bool error = false) {
    const std::string line = OneLine(tag, text);
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo && (error || !s.echoErrorsOnly)) std::cerr << line << '\n' << std::flush;
    if (s.file) {
        const std::string stamped = TimeStamp() + line + '\n';
        RotateIfFull(s, static_cast<long>(stamped.size()));
        if (s.file) {
            std::fputs(stamped.c_str(), s.file);
            std::fflush(s.file);
            s.fileBytes += static_cast<long>(stamped.size());
        }
    }
    s.recent.push_back(line);
    if (s.recent.size() > Log::kRecentCap) s.recent.pop_front();
}

}  // namespace

void Log::Info(const std::string& text) {
    Write("[info] ", text);
}
void Log::Warn(const std::string& text) {
    Write("[warn] ", text);
}
void Log::Error(const std::string& text) {
    Write("[error] ", text, true);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = std::fopen(path.c_str(), "a");
        if (s.file) {
            s.path = path;
            std::fseek(s.file, 0, SEEK_END);
            s.fileBytes = std::ftell(s.file);
            if (s.fileBytes < 0) s.fileBytes = 0;
            return true;
        }
        s.path.clear();
    }
    Error("Could not open the log file " + path + "; logging goes on without it");
    return false;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.fileBytes = 0;
}

void Log::SetEcho(bool on) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = on;
}

void Log::SetEchoErrorsOnly(bool on) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echoErrorsOnly = on;
}

std::vector<std::string> Log::TakeRecent() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out(s.recent.begin(), s.recent.end());
    s.recent.clear();
    return out;
}

}  // namespace plat
