#pragma once
// Crash reports: a fatal signal (segmentation fault, abort, bus error, bad arithmetic or instruction)
// writes a short text file into a crash folder (the signal and a backtrace) and ends the process as the
// signal would have. The next start finds the reports that were left and logs them.
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace plat {

class CrashReporter {
  public:
    // Installs the signal handlers, writing into `folder` (made when missing). Call once, early.
    static void Install(const std::string& folder);
    static void Uninstall();

    // Reports that earlier runs left in `folder`, oldest name first. Each is renamed to "*.seen", so
    // that a later start does not report it again; returns their new paths.
    static std::vector<std::string> TakeReports(const std::string& folder);

    // Whether a file can be made in `folder` (created if missing): "ok", or the failing step with
    // its error.
    static std::string WritableStatus(const std::string& folder);
    // The same on a thread of its own, which then runs `then` with the answer (a log line, say); the
    // future is ready once `then` has returned. The thread is never joined: taking the answer does not
    // wait for the thread to end, as a future of std::async does (0.1-0.2 ms on a busy main thread).
    static std::future<std::string> CheckWritable(const std::string& folder,
                                                  std::function<void(const std::string&)> then = {});
};

}  // namespace plat
