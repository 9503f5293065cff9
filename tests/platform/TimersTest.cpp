// Timed sequences and repeating calls under the game time scale.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Time.h"
#include "platform/Timers.h"
#include "support/TestRuntime.h"

using plat::Time;
using plat::Timers;

namespace {

// Both waits last half a second, but sixty frames at scale 0 are a full second of real time and no
// game time, so only the real-time one ends.
TEST(Timers, GameTimeWaitsStopAtScaleZeroRealTimeWaitsGoOn) {
    testing_support::TestRuntime t;
    std::vector<std::string> log;
    int owner = 0;
    Timers::Get().StartSequence(&owner).Wait(0.5).Do([&] { log.push_back("game"); });
    Timers::Get().StartSequence(&owner).WaitRealtime(0.5).Do([&] { log.push_back("real"); });
    Time::SetTimeScale(0);
    t.Frames(60);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1);
    // The frozen second counts nothing towards the game-time wait: 29 frames give 0.483 s, and the
    // 30th completes the 0.5 s.
    t.Frames(29);
    EXPECT_EQ(log.size(), 1u);
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

// The addresses of a and b serve as owner keys. The cancel comes after one frame, 0.017 s into b's
// 0.05 s wait, so 9 never appears.
TEST(Timers, SequenceRunsStepsInOrderAndOwnerCancelStopsIt) {
    testing_support::TestRuntime t;
    std::vector<int> seen;
    int a = 0, b = 0;
    Timers::Get().StartSequence(&a).Do([&] { seen.push_back(1); }).Wait(0.1).Do([&] { seen.push_back(2); });
    Timers::Get().StartSequence(&b).Wait(0.05).Do([&] { seen.push_back(9); });
    t.Frames(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    Timers::Get().CancelOwned(&b);
    t.Frames(10);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Timers, RepeatingCallEverySecondUntilCancelledAndPausedWithGameTime) {
    testing_support::TestRuntime t;
    int ticks = 0;
    int owner = 0;
    const auto id = Timers::Get().InvokeRepeating(
        &owner, [&] { ++ticks; }, 1.0, 1.0);
    t.Frames(59);
    EXPECT_EQ(ticks, 0);
    t.Frames(1);
    EXPECT_EQ(ticks, 1);
    Time::SetTimeScale(0);
    t.Frames(300);
    EXPECT_EQ(ticks, 1);
    Time::SetTimeScale(1);
    // Two more game seconds bring the second and third calls; the 300 frozen frames leave no
    // backlog to catch up on.
    t.Frames(120);
    EXPECT_EQ(ticks, 3);
    Timers::Get().Cancel(id);
    t.Frames(120);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(Timers::Get().IsRunning(id));
}

// The increments 1, 10 and 100 tell the steps apart: a total of 1 shows that neither the rest of
// the cancelling sequence nor the other sequence ran.
TEST(Timers, AStepMayCancelEverythingSafely) {
    testing_support::TestRuntime t;
    int owner = 0, ran = 0;
    Timers::Get()
        .StartSequence(&owner)
        .Do([&] {
            ++ran;
            Timers::Get().CancelAll();
        })
        .Do([&] { ran += 10; });
    Timers::Get().StartSequence(&owner).Do([&] { ran += 100; });
    t.Frames(3);
    EXPECT_EQ(ran, 1);
}

}  // namespace
