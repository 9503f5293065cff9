// Scene loading by name: the load happens at the end of the frame, kept nodes survive it, and an
// unknown name changes nothing.
#include <gtest/gtest.h>

#include "platform/Tweener.h"
#include "support/TestRuntime.h"

namespace {

TEST(SceneLoad, LoadReplacesTheSceneButKeepsNodesMarkedToSurvive) {
    testing_support::TestRuntime t;
    int builds = 0;
    t.rt->RegisterScene("Next", [&](plat::Runtime& r) {
        ++builds;
        r.scene().CreateNode("Fresh");
    });
    auto* kept = t.scene().CreateNode("Kept");
    kept->DontDestroyOnLoad();
    t.scene().CreateNode("Dropped");
    bool tweenRan = false;
    plat::Tweener::Get().DelayedCall(1.f, [&] { tweenRan = true; });

    EXPECT_FALSE(t.rt->LoadScene("Nowhere"));
    ASSERT_TRUE(t.rt->LoadScene("Next"));
    EXPECT_NE(t.scene().worldRoot()->Find("Dropped"), nullptr) << "nothing changes before the frame ends";
    t.Frames(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(t.scene().worldRoot()->Find("Dropped"), nullptr);
    EXPECT_EQ(t.scene().worldRoot()->Find("Kept"), kept);
    EXPECT_NE(t.scene().worldRoot()->Find("Fresh"), nullptr);
    t.Frames(90);
    EXPECT_FALSE(tweenRan) << "the old scene's tweens do not outlive it";

    t.rt->Quit();
    EXPECT_TRUE(t.rt->quitRequested());
}

}  // namespace
