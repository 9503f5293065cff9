/*
 * Leaves a text file behind when a fatal signal ends the process, and lets a later start collect
 * such files. Install prepares static buffers and handlers, and from then on OnFatal works from
 * those alone. TakeReports finds files by the "crash-" and ".txt" that OnFatal puts in the name,
 * so the two must change together. WritableStatus tries out the same kind of folder with a small
 * probe file, and CheckWritable runs that probe beside the caller.
 */
#include "platform/crash/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Async.h"

// The browser has no signals to catch: there the reporter only finds reports and checks its folder.
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#define SOLITAIRE_CRASH_SIGNALS 1
#endif

namespace plat {
#ifdef SOLITAIRE_CRASH_SIGNALS
namespace {
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Filled before any signal can come: the handler may only use what is already there.
char g_folder[4096] = {0};
bool g_installed = false;
// Holds the action each signal had before Install, at the same index as in kSignals, for Uninstall
// to put back.
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
char g_altStack[64 * 1024];

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
    }
    return "signal";
}

// A write may take only part of the text, so the loop goes on from where it stopped. An error just
// ends it, as a handler has nowhere to report one.
void Put(int fd, const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Decimal text of v into buf (at least 24 bytes), without the C library's formatting.
const char* Decimal(unsigned long v, char* buf) {
    // Digits are laid down backwards from the end: 507 writes 7, 0, 5 and returns buf + 20. The
    // result points into buf, so it must be used before buf is filled again.
    char* p = buf + 23;
    *p = 0;
    // The body runs once even for 0, which gives "0" and not an empty text.
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v && p > buf);
    return p;
}

void OnFatal(int sig) {
    char path[4200];
    char num[24];
    path[0] = 0;
    // g_folder holds at most 4095 characters and the name added below at most 52, so path has room
    // for both and the terminator.
    std::strncat(path, g_folder, sizeof path - 64);
    std::strcat(path, "/crash-");
    std::strcat(path, Decimal(static_cast<unsigned long>(time(nullptr)), num));
    std::strcat(path, "-");
    std::strcat(path, Decimal(static_cast<unsigned long>(getpid()), num));
    std::strcat(path, ".txt");
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        Put(fd, "Crash: signal ");
        Put(fd, Decimal(static_cast<unsigned long>(sig), num));
        Put(fd, " (");
        Put(fd, SignalName(sig));
        Put(fd, ")\nBacktrace:\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
        close(fd);
    }
    // End as the signal would have: default action, signal again.
    signal(sig, SIG_DFL);
    // This is reached even when no file could be opened. The signal may be held back while its
    // handler runs; it then ends the process as the handler returns.
    raise(sig);
}
}  // namespace

void CrashReporter::Install(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // strncat appends, so the buffer is emptied first; a second Install then replaces the folder.
    g_folder[0] = 0;
    std::strncat(g_folder, folder.c_str(), sizeof g_folder - 1);
    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warm[4];
    backtrace(warm, 4);
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);  // a stack overflow still gets its report
    struct sigaction sa {};
    sa.sa_handler = OnFatal;
    // SA_ONSTACK makes the handler use the stack set above. SA_RESETHAND restores the default
    // action on entry, so the same fault inside OnFatal ends the process and does not loop.
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
    g_installed = true;
}

void CrashReporter::Uninstall() {
    // Without an Install g_previous is all zero, and restoring it would wipe out handlers set by
    // others.
    if (!g_installed) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}
#else
void CrashReporter::Install(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}
void CrashReporter::Uninstall() {}
#endif

std::vector<std::string> CrashReporter::TakeReports(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list, without an exception.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The test on the ending also skips reports already taken: "crash-1700000000-42.txt.seen"
        // does not end in ".txt".
        if (name.rfind("crash-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            names.push_back(name);
    }
    // The time in seconds leads the name, so text order is age order. Renaming starts only now,
    // when the folder is no longer being walked.
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    for (const auto& n : names) {
        const fs::path from = fs::path(folder) / n;
        fs::path to = from;
        to += ".seen";
        fs::rename(from, to, ec);
        // A report that could not be renamed is still returned, under its old path, and a later
        // call will find it again.
        out.push_back((ec ? from : to).string());
    }
    return out;
}

std::string CrashReporter::WritableStatus(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create " + folder + ": " + ec.message();
    const std::string probe = folder + "/.write-check";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return "cannot write in " + folder + ": " + std::strerror(errno);
    // Opening can succeed on a full disk, so a few bytes are written too.
    const bool wrote = write(fd, "ok\n", 3) == 3;
    close(fd);
    unlink(probe.c_str());
    if (!wrote) return "cannot write in " + folder + ": " + std::strerror(errno);
    return "ok";
}

std::future<std::string> CrashReporter::CheckWritable(const std::string& folder,
                                                      std::function<void(const std::string&)> then) {
    // Folder and callback are captured by value, because the caller's own may be gone when the
    // thread runs.
    auto check = [folder, then = std::move(then)] {
        std::string status = WritableStatus(folder);
        if (then) then(status);
        return status;
    };
    if constexpr (!kHasThreads) {
        return std::async(kBeside, std::move(check));
    } else {
        std::promise<std::string> answer;
        std::future<std::string> future = answer.get_future();
        // The promise moves into the detached thread, so it lives until the answer is set. The
        // lambda is mutable because set_value changes it.
        std::thread([check = std::move(check), answer = std::move(answer)]() mutable {
            answer.set_value(check());
        }).detach();
        return future;
    }
}

}  // namespace plat
