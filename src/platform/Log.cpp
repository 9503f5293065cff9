#include "platform/Log.h"

#include <pthread.h>
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/Async.h"

namespace plat {
namespace {

struct LogState {
    std::mutex mutex;              // the echo settings, the recent list, and the order lines are queued in
    std::atomic<bool> echo{true};  // also read by the file's writer
    std::atomic<bool> echoErrorsOnly{false};
    std::deque<std::string> recent;
    std::mutex fileMutex;  // the file, taken by whichever thread writes it
    std::FILE* file = nullptr;
    std::string path;
    long fileBytes = 0;
};

// Never destroyed: a detached helper thread may still log while static destructors run at exit.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// The thread the files are written on when writing beside: one queue, so every line is written in the
// order it was queued. Never destroyed, like the state; what is still queued at exit is written then.
struct FileThread {
    std::mutex mutex;
    std::condition_variable work, idle;
    std::deque<std::function<void()>> tasks;
    bool beside = false;
    bool started = false;
    bool running = false;  // a task taken off the queue is being run

    // Caller holds the mutex.
    void Start() {
        if (started) return;
        started = true;
        std::thread([this] { Loop(); }).detach();
        std::atexit([] { Flush(); });
    }
    void Loop() {
#if defined(__linux__)
        // Below the main thread, so that waking up it never takes the core of a frame.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
        pthread_setname_np(pthread_self(), "log-writer");
#endif
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return !tasks.empty(); });
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            running = true;
            lock.unlock();
            task();
            lock.lock();
            running = false;
            if (tasks.empty()) idle.notify_all();
        }
    }
    static void Flush();
};

FileThread& Files() {
    static FileThread* files = new FileThread;
    return *files;
}

void FileThread::Flush() {
    FileThread& f = Files();
    std::unique_lock<std::mutex> lock(f.mutex);
    f.idle.wait(lock, [&f] { return !f.started || (f.tasks.empty() && !f.running); });
}

// Runs `task` beside when writing beside, else at once. Returns false when it ran at once.
bool Post(std::function<void()>& task) {
    FileThread& f = Files();
    {
        std::lock_guard<std::mutex> lock(f.mutex);
        if (!f.beside) return false;
        f.Start();
        f.tasks.push_back(std::move(task));
    }
    f.work.notify_one();
    return true;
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

// Caller holds the file mutex.
void RotateIfFull(LogState& s, long incoming) {
    if (s.fileBytes == 0 || s.fileBytes + incoming <= Log::kFileCapBytes) return;
    std::fclose(s.file);
    std::rename(s.path.c_str(), (s.path + ".old").c_str());
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
    if (!s.file && s.echo) std::cerr << "[warn] log file " << s.path << " could not be reopened\n";
}

// Caller holds the file mutex.
void WriteToFile(LogState& s, const std::string& stamped) {
    if (!s.file) return;
    RotateIfFull(s, static_cast<long>(stamped.size()));
    if (s.file) {
        std::fputs(stamped.c_str(), s.file);
        std::fflush(s.file);
        s.fileBytes += static_cast<long>(stamped.size());
    }
}

void Write(const char* tag, const std::string& text, bool error = false) {
    const std::string line = OneLine(tag, text);
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo && (error || !s.echoErrorsOnly)) std::cerr << line << '\n' << std::flush;
    // Queued under the same lock as the recent list: the file keeps the lines in the same order.
    std::function<void()> toFile = [&s, stamped = TimeStamp() + line + '\n'] {
        std::lock_guard<std::mutex> fileLock(s.fileMutex);
        WriteToFile(s, stamped);
    };
    if (!Post(toFile)) toFile();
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
    Flush();  // the lines logged so far go to the file open when they were logged
    LogState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.fileMutex);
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
    Flush();
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.fileBytes = 0;
}

void Log::WriteFilesBeside(bool on) {
    if (!kHasThreads) return;
    if (!on) Flush();
    FileThread& f = Files();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.beside = on;
}

void Log::Flush() {
    FileThread::Flush();
}

void Log::WriteBeside(std::function<void()> write) {
    if (!Post(write)) write();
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
