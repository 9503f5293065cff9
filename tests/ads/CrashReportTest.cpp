// Crash reports of the real program: a fatal signal leaves a report (signal and backtrace) in the crash
// folder of the data folder, the next start logs it once, and a crash folder that cannot be written is
// named in an error at start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/ControlChild.h"
#include "support/Process.h"

namespace {
using testing_support::ReadLine;
using testing_support::StartControl;

// How the child ended: its signal number, or -1 when it had to be killed after the timeout.
int TermSignal(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop polls every 20
        // ms. A child that exits by itself gives 0, which matches no signal the caller expects.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After the kill the blocking waitpid reaps the child, so no zombie stays behind; its status
    // is ignored because -1 already tells the story.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Only answers that carry a state have a log; the rest are skipped. Logs of several state answers
// are joined, so one line may appear more than once. Every output line must be JSON, or parse
// throws.
std::vector<std::string> LogOf(const testing_support::ProcessResult& r) {
    std::vector<std::string> out;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const auto j = nlohmann::json::parse(r.lines[i]);
        if (j.contains("state"))
            for (auto& l : j["state"]["log"]) out.push_back(l);
    }
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

// For each signal, three runs share one data folder: the first is killed, the second must log its
// report, the third must stay silent about it.
TEST(CrashReport, AFatalSignalLeavesAReportThatTheNextStartLogsOnce) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(sig);
        const std::string data = testing_support::TempDir("crash");
        testing_support::ControlChild child = StartControl(data);
        ASSERT_GT(child.pid, 0);  // never a signal to a whole process group
        const std::string cmd = "wait 1\n";
        // The answer to this command is read before the signal is sent, so the program is known to
        // be up and serving commands when it is hit.
        ASSERT_EQ(write(child.in, cmd.data(), cmd.size()), ssize_t(cmd.size()));
        ASSERT_NE(ReadLine(child.out).find("\"ok\":true"), std::string::npos);
        kill(child.pid, sig);
        EXPECT_EQ(TermSignal(child.pid, 20), sig) << "the program ends as the signal would end it";
        close(child.in);
        close(child.out);

        std::vector<std::filesystem::path> reports;
        // Reports not yet logged end in .txt. The later start is expected to add .seen to the
        // name, which changes the extension.
        for (auto& e : std::filesystem::directory_iterator(data + "/crash"))
            if (e.path().extension() == ".txt") reports.push_back(e.path());
        ASSERT_EQ(reports.size(), 1u);
        std::stringstream read;
        read << std::ifstream(reports[0]).rdbuf();
        const std::string report = read.str();
        const std::string name = sig == SIGSEGV ? "SIGSEGV" : "SIGABRT";
        // rfind from position 0 can match only at the very start, so this is a prefix test: for
        // SIGSEGV the text must open with "Crash: signal 11 (SIGSEGV)" and then the backtrace
        // heading.
        EXPECT_EQ(report.rfind("Crash: signal " + std::to_string(sig) + " (" + name + ")\nBacktrace:\n", 0),
                  0u)
            << report;
        // The two heading lines account for two line breaks, so more than 3 means at least two
        // lines of backtrace.
        EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 3) << "a backtrace of several frames";

        // Must use the same data folder as the killed run, since that is where the report lies.
        auto next =
            testing_support::RunGame({"--headless", "--control", "--data-dir", data}, "wait 3\nstate\n");
        const auto log = LogOf(next);
        EXPECT_TRUE(Has(log, "The last run crashed: report " + reports[0].string() + ".seen (Crash: signal " +
                                 std::to_string(sig) + " (" + name + "))"));
        auto third = testing_support::RunGame({"--headless", "--control", "--data-dir", data},
                                              "wait 3\nsleep 1\nwait 1\nstate\n");  // the check runs beside
        EXPECT_FALSE(Has(LogOf(third), "The last run crashed")) << "a report is logged at one start only";
        // Shows that crash reporting did come up in this run, so the missing line above isn't just
        // a log read too early.
        EXPECT_TRUE(Has(LogOf(third), "Crash reporting ready in " + data + "/crash"));
        std::filesystem::remove_all(data);
    }
}

// A plain file at the folder's path makes creating the folder fail even for root, which removed
// write permission would not.
TEST(CrashReport, AnUnwritableCrashFolderIsNamedInAnErrorAtStart) {
    const std::string data = testing_support::TempDir("crash-blocked");
    std::ofstream(data + "/crash") << "a file where the folder should be";
    auto r = testing_support::RunGame({"--headless", "--control", "--data-dir", data},
                                      "wait 3\nsleep 1\nwait 1\nstate\n");  // the check runs beside the game
    // Losing crash reporting must not stop the game: the run still ends normally.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Has(LogOf(r), "[error] Crash reporting unavailable, dependency status: cannot create " +
                                  data + "/crash"));
    std::filesystem::remove_all(data);
}
