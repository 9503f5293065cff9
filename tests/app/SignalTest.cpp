// SIGTERM and SIGINT end a headless game the way the end of input does: status 0, the store closed,
// whether the game waits for a command or is busy running frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ControlChild.h"
#include "support/Process.h"

namespace {

using testing_support::ReadLine;
using testing_support::StartControl;

// The exit status, or -1 when the child is still running after the timeout (it is then killed).
int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(Signals, EndAHeadlessGameCleanlyWhileItWaitsOrWorks) {
    struct Case {
        int sig;
        std::string busyWith;  // a command still running when the signal comes; empty: waiting for one
    };
    const Case cases[] = {{SIGTERM, ""}, {SIGINT, ""}, {SIGTERM, "frames 216000"}, {SIGINT, "wait 3600"}};
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.sig) + " " + c.busyWith;
        const std::string data = testing_support::TempDir("signals");
        testing_support::ControlChild child = StartControl(data);
        const std::string first = "state\n";
        ASSERT_EQ(write(child.in, first.data(), first.size()), static_cast<ssize_t>(first.size()));
        ASSERT_NE(ReadLine(child.out).find("\"ok\":true"), std::string::npos) << where;
        if (!c.busyWith.empty()) {
            const std::string busy = c.busyWith + "\n";
            ASSERT_EQ(write(child.in, busy.data(), busy.size()), static_cast<ssize_t>(busy.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        kill(child.pid, c.sig);
        EXPECT_EQ(WaitFor(child.pid, 5.0), 0) << where;
        close(child.in);
        close(child.out);
        EXPECT_TRUE(std::filesystem::exists(data + "/settings.db")) << where;
        EXPECT_FALSE(std::filesystem::exists(data + "/settings.db-wal"))
            << where << ": the store was not closed";
        std::filesystem::remove_all(data);
    }
}

}  // namespace
