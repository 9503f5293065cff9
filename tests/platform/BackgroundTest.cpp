// The background workers: answers come back, at most two threads ever run, a dropped answer does not
// hold its caller, and the work runs at the lowest priority so the main thread always wins the core.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Background.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;

TEST(Background, ManyTasksAllAnswerOnAtMostTwoThreads) {
    std::vector<std::future<int>> answers;
    for (int i = 0; i < 40; ++i) answers.push_back(plat::RunInBackground([i] { return i * i; }));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(answers[i].get(), i * i);
    EXPECT_GE(plat::background::WorkerCount(), 1);
    EXPECT_LE(plat::background::WorkerCount(), 2);
}

TEST(Background, DroppingAnAnswerDoesNotWaitForTheWork) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        auto answer = plat::RunInBackground([release, finished] {
            while (!release->load()) std::this_thread::sleep_for(1ms);
            finished->store(true);
        });
        // The future goes out of scope here with the work still held: a future of std::async would
        // block right here until the work ended, that is forever.
    }
    EXPECT_FALSE(finished->load());
    release->store(true);
    // The other worker is free meanwhile.
    EXPECT_EQ(plat::RunInBackground([] { return 7; }).get(), 7);
    for (int i = 0; i < 5000 && !finished->load(); ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(finished->load());
}

#if defined(__linux__)
TEST(Background, WorkRunsAtTheLowestPriority) {
    const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    const int theirs = plat::RunInBackground([] {
                           return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
                       }).get();
    EXPECT_EQ(theirs, 19);
    EXPECT_NE(mine, theirs);
}
#endif

}  // namespace
