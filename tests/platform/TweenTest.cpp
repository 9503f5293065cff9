// Tween timing, easing, overlap order and cancel-all, driven by the real loop's frames.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Time.h"
#include "platform/Tweener.h"
#include "support/TestRuntime.h"

using plat::Ease;
using plat::Tweener;
using plat::Vec3;

namespace {

TEST(Tween, MoveEndsOnTheFrameItsDurationElapses) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("card");
    int done = 0;
    Tweener::Get().Move(n, Vec3{6, 0, -3}, 0.15f).OnComplete([&] { ++done; });
    t.Frames(8);  // 8/60 s < 0.15 s
    EXPECT_EQ(done, 0);
    // With no ease given the move is linear: 8/60 of a second out of 0.15 is 0.889 of the way, so
    // x is about 5.33.
    EXPECT_NEAR(n->WorldPosition().x, 6 * (8 / 60.0) / 0.15, 1e-3);
    t.Frames(1);  // 9/60 s = 0.15 s
    EXPECT_EQ(done, 1);
    // Compared exactly, not nearly: the last step must land on the target itself, with no rounding
    // left over from interpolation.
    EXPECT_EQ(n->WorldPosition(), (Vec3{6, 0, -3}));
    t.Frames(5);
    EXPECT_EQ(done, 1) << "a completed tween never runs again";
}

// InCubic is t cubed, so 0.5 gives 0.125. InOutQuad is 2t² in the first half and its mirror image
// in the second, so 0.25 gives 0.125 and 0.75 gives 0.875. Inputs outside 0 to 1 are clamped: -1
// reads as 0 and 2 as 1.
TEST(Tween, EasingCurves) {
    struct Case {
        Ease ease;
        float t, want;
    } cases[] = {{Ease::Linear, 0.25f, 0.25f},  {Ease::InCubic, 0.5f, 0.125f},
                 {Ease::InCubic, 1.f, 1.f},     {Ease::InOutQuad, 0.25f, 0.125f},
                 {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
                 {Ease::Linear, -1.f, 0.f},     {Ease::InCubic, 2.f, 1.f}};
    for (auto& c : cases)
        EXPECT_NEAR(plat::ApplyEase(c.ease, c.t), c.want, 1e-6) << int(c.ease) << " at " << c.t;

    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    Tweener::Get().Move(n, plat::Vec2{8, 0}, 0.5f, Ease::InCubic);
    t.Frames(15);  // half way
    EXPECT_NEAR(n->WorldPosition().x, 8 * 0.125, 1e-3);
}

// The newer move starts at (1, 0, 0), where the first had brought the node, so halfway it stands
// at (0.5, 2, 0). The replaced move's callback is neither dropped nor run at once: it waits for
// the second landing and runs just before that move's own.
TEST(Tween, ASecondMoveOfANodeTakesOverFromWhereItIsAndTheFirstLandingStillRuns) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    std::vector<int> order;
    Tweener::Get().Move(n, Vec3{10, 0, 0}, 0.5f).OnComplete([&] { order.push_back(1); });
    t.Frames(3);  // 0.05 s: x = 1
    Tweener::Get().Move(n, Vec3{0, 4, 0}, 0.2f).OnComplete([&] { order.push_back(2); });
    EXPECT_TRUE(Tweener::Get().Moving(n));
    t.Frames(6);  // half of the second move, which alone drives the node now
    EXPECT_NEAR(n->WorldPosition().x, 0.5, 1e-3);
    EXPECT_NEAR(n->WorldPosition().y, 2.0, 1e-3);
    t.Frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "the first move's landing is handed on, and runs first";
    EXPECT_EQ(n->WorldPosition(), (Vec3{0, 4, 0}));
    // These frames carry the clock past 0.5 s, when the first move would have ended by itself, to
    // show that it neither pulls the node nor lands a second time.
    t.Frames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->WorldPosition(), (Vec3{0, 4, 0})) << "the first move no longer pulls the node";
    EXPECT_FALSE(Tweener::Get().Moving(n));
}

// Unlike moves, a second scale tween doesn't replace the first: both go on from a scale of 1, and
// the later one overwrites the earlier one's result in each frame. At 0.1 s the second is halfway
// from 1 to 2, hence 1.5.
TEST(Tween, OverlappingScaleTweensNewestWinsAndAllCallbacksRun) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    std::vector<int> order;
    Tweener::Get().ScaleX(n, 0.f, 0.5f).OnComplete([&] { order.push_back(1); });
    Tweener::Get().ScaleX(n, 2.f, 0.2f).OnComplete([&] { order.push_back(2); });
    t.Frames(6);  // 0.1 s: both running, the second one is applied last
    EXPECT_NEAR(n->localScale().x, 1.5, 1e-3);
    t.Frames(6);  // 0.2 s: the second ends
    EXPECT_EQ(order, std::vector<int>{2});
    // The first tween kept its own clock and start value while hidden, so the scale drops from 2
    // to 1 - 0.217/0.5, about 0.567, rather than easing on from 2.
    t.Frames(1);  // now only the first drives the scale, from where it says
    EXPECT_NEAR(n->localScale().x, 1 - (13 / 60.0) / 0.5, 1e-3);
    t.Frames(20);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_NEAR(n->localScale().x, 0.0, 1e-6);
}

TEST(Tween, FinishPutsTheNodeWhereItsMoveWasGoingAndRunsTheLandingOnce) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    int landed = 0;
    Tweener::Get().Move(n, Vec3{3, 2, -1}, 0.5f).OnComplete([&] { ++landed; });
    t.Frames(2);
    // The landing runs inside this call, before any further frame, so code after Finish can rely
    // on both the final position and the callback's effects.
    Tweener::Get().Finish(n);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(n->WorldPosition(), (Vec3{3, 2, -1}));
    EXPECT_FALSE(Tweener::Get().Moving(n));
    Tweener::Get().Finish(n);  // nothing left to finish
    t.Frames(40);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(n->WorldPosition(), (Vec3{3, 2, -1}));
}

// The scale tween and the delayed call both end on frame 6 and complete in the order they were
// started. The tween begun inside the first completion has its full 0.1 s still to run, so the
// scale is still 0 on that frame and 3 comes six frames later.
TEST(Tween, CompletionsOfOneFrameRunInStartOrderAndCanChain) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    std::vector<int> order;
    Tweener::Get().ScaleX(n, 0.f, 0.1f).OnComplete([&] {
        order.push_back(1);
        Tweener::Get().ScaleX(n, 2.f, 0.1f).OnComplete([&] { order.push_back(3); });
    });
    Tweener::Get().DelayedCall(0.1f, [&] { order.push_back(2); });
    t.Frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(n->localScale().x, 0.f);
    t.Frames(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(n->localScale().x, 2.f);
}

TEST(Tween, CancelAllDropsTweensAndCallbacksEvenFromACallback) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateNode("n");
    int calls = 0;
    Tweener::Get().Move(n, Vec3{5, 5, 0}, 0.5f).OnComplete([&] { ++calls; });
    Tweener::Get().Value(0, 1, 0.5f, [&](float) {}).OnComplete([&] { ++calls; });
    t.Frames(3);
    const Vec3 at = n->WorldPosition();
    // Cancelling leaves the node where it was, neither finishing the move nor putting it back.
    Tweener::Get().CancelAll();
    t.Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(n->WorldPosition(), at);

    // Two tweens end together; the first one's completion cancels everything: the second's is dropped.
    Tweener::Get().DelayedCall(0.1f, [&] {
        ++calls;
        Tweener::Get().CancelAll();
    });
    // Were this call still run, the count would be 101 instead of 1.
    Tweener::Get().DelayedCall(0.1f, [&] { calls += 100; });
    t.Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST(Tween, ValueTweenReportsEveryStepAndStopsWithGameTime) {
    testing_support::TestRuntime t;
    std::vector<float> seen;
    bool done = false;
    Tweener::Get().Value(0, 1, 0.1f, [&](float v) { seen.push_back(v); }).OnComplete([&] { done = true; });
    t.Frames(2);
    plat::Time::SetTimeScale(0);
    t.Frames(30);
    EXPECT_FALSE(done) << "time scale 0 stops tweens";
    plat::Time::SetTimeScale(1);
    // Two frames before the pause and four after it make up the six frames of 0.1 s; the thirty
    // frozen ones add nothing.
    t.Frames(4);
    EXPECT_TRUE(done);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    // Equal neighbours are allowed; only a step backwards fails.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

}  // namespace

namespace {
TEST(Tween, CancelNodeStopsOnlyThatNodesTweensWithoutCallbacks) {
    testing_support::TestRuntime t;
    auto* a = t.scene().CreateNode("a");
    auto* b = t.scene().CreateNode("b");
    int calls = 0;
    // Each callback adds a different power of ten, so the sum names those that ran: 100 means b's
    // alone.
    Tweener::Get().Move(a, Vec3{5, 0, 0}, 0.2f).OnComplete([&] { calls += 1; });
    Tweener::Get().ScaleX(a, 0.f, 0.2f).OnComplete([&] { calls += 10; });
    Tweener::Get().Move(b, Vec3{0, 5, 0}, 0.2f).OnComplete([&] { calls += 100; });
    t.Frames(3);
    const Vec3 at = a->WorldPosition();
    Tweener::Get().CancelNode(a);
    t.Frames(20);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(a->WorldPosition(), at);
    EXPECT_EQ(b->WorldPosition(), (Vec3{0, 5, 0}));
}
}  // namespace
