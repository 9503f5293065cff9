#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/render/Canvas.h"

// Texts are drawn on worker threads (pictures made beside the main thread) while the main thread
// draws its own. Cairo aborts when one thread releases a scaled font another is drawing with: a few
// shared sizes make that meeting likely within a fraction of a second if text is not serialised.
TEST(TextThreads, ManyThreadsDrawingTheSameSizesAtOnceNeitherAbortNorDiffer) {
    constexpr int kThreads = 8, kRounds = 10000;
    plat::Canvas reference(120, 40);
    reference.DrawTextCentered("Score 123", 60, 20, 13.f, true, 100);
    const plat::Image expected = reference.TakeImage();

    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &expected, &mismatches] {
            for (int i = 0; i < kRounds; ++i) {
                plat::Canvas c(120, 40);
                const float px = 12.f + static_cast<float>(i % 3);
                c.MeasureText("Hello 10", px, i & 1);
                c.DrawText("Ab Q", 2, 30, px, (i >> 1) & 1);
                c.DrawTextCentered("Score 9", 60, 20, px, i & 1, 100);
                c.TextPath("K", 3, 30, px, true);
                if (i % 97 == 0) {
                    plat::Canvas same(120, 40);
                    same.DrawTextCentered("Score 123", 60, 20, 13.f, true, 100);
                    mismatches[t] += same.TakeImage().pixels != expected.pixels;
                }
            }
        });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_FALSE(expected.Empty());
}
