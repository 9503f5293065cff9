#pragma once
// The real program under --headless --control as a child process with its stdin and stdout on pipes,
// for tests that signal or kill it while it runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace testing_support {

struct ControlChild {
    pid_t pid = -1;
    int in = -1, out = -1;
};

inline ControlChild StartControl(const std::string& data) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, toChild[1]);
    posix_spawn_file_actions_addclose(&fa, fromChild[0]);
    std::string bin = SOLITAIRE_BINARY, a1 = "--headless", a2 = "--control", a3 = "--data-dir", a4 = data;
    char* argv[] = {bin.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    ControlChild c;
    EXPECT_EQ(posix_spawn(&c.pid, bin.c_str(), &fa, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
    return c;
}

// One reply line, read byte by byte so nothing past it is taken from the pipe.
inline std::string ReadLine(int fd) {
    std::string line;
    char ch;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

}  // namespace testing_support
