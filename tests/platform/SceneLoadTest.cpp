// Scene loading by name: the load happens at the end of the frame, kept nodes survive it, and an
// unknown name changes nothing. A build spread over steps runs one step a pass (or all at once), with
// nothing else running in between, and the real game built so reaches the same home screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BootScene.h"
#include "app/GameArea.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "platform/render/Image.h"
#include "support/TestRuntime.h"

namespace {

struct Marker : plat::Component {
    std::vector<std::string>* log;
    explicit Marker(std::vector<std::string>* l) : log(l) {}
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
};

std::unique_ptr<plat::Runtime> MakeRuntime(bool inPasses, int w = 540, int h = 960) {
    plat::RuntimeConfig cfg;
    cfg.width = w;
    cfg.height = h;
    cfg.headless = true;
    cfg.loadInPasses = inPasses;
    auto rt = std::make_unique<plat::Runtime>(cfg, std::make_unique<plat::HeadlessBackend>());
    std::string err;
    rt->Init(err);
    return rt;
}

TEST(SceneLoad, AStepwiseBuildRunsAStepAPassAndNothingElseUntilItIsWhole) {
    for (bool inPasses : {true, false}) {
        SCOPED_TRACE(inPasses ? "in passes" : "at once");
        auto rt = MakeRuntime(inPasses);
        std::vector<std::string> log;
        int ticks = 0;
        plat::Tweener::Get().Value(0.f, 1.f, 10.f, [&](float) { ++ticks; });
        rt->RegisterScene("Steps", [&](plat::Runtime& r) {
            log.push_back("a");
            r.scene().CreateNode("A")->AddComponent<Marker>(&log);
            r.ContinueLoad([&](plat::Runtime& r) {
                log.push_back("b");
                r.ContinueLoad([&](plat::Runtime&) { log.push_back("b1"); });
                r.ContinueLoad([&](plat::Runtime&) { log.push_back("b2"); });
            });
            r.ContinueLoad([&](plat::Runtime& r) {
                log.push_back("c");
                r.scene().CreateNode("C");
            });
        });
        rt->Step(1 / 60.0);
        ticks = 0;
        ASSERT_TRUE(rt->LoadScene("Steps"));
        rt->Step(1 / 60.0);  // the load: its first step
        const double clock = plat::Time::time();
        int passes = 1;
        while (rt->loading() && passes < 20) {
            EXPECT_FALSE(rt->RenderIfChanged(true)) << "half a scene is never shown";
            EXPECT_TRUE(rt->NeedsFrames());
            rt->Step(1 / 60.0);
            ++passes;
        }
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b1", "b2", "c"}))
            << "no start or update meanwhile";
        EXPECT_EQ(passes, inPasses ? 5 : 1);
        EXPECT_NEAR(plat::Time::time() - clock, 0, 1e-9) << "the clock stands still while the build runs";
        EXPECT_NE(rt->scene().worldRoot()->Find("C"), nullptr);
        EXPECT_TRUE(rt->RenderIfChanged());
        rt->Step(1 / 60.0);
        EXPECT_EQ(log.size(), 7u);
        EXPECT_EQ(log[5], "start");
        EXPECT_EQ(log[6], "update");
        plat::Tweener::Get().CancelAll();
    }
}

// The game built a few screens a pass (as in the window) and in one frame (as headless) comes to the same
// home screen, with the same buttons, state and pixels.
TEST(SceneLoad, TheGameBuiltInPassesReachesTheSameHomeScreen) {
    std::vector<nlohmann::json> states;
    std::vector<plat::Image> frames;
    for (bool inPasses : {false, true}) {
        SCOPED_TRACE(inPasses ? "in passes" : "at once");
        ads::CurrentDeployment() = ads::DefaultDeployment();
        ads::CurrentDeployment().adsFailLoads = true;
        auto rt = MakeRuntime(inPasses);
        app::RegisterScenes(*rt, app::GameOptions{});
        rt->LoadScene(app::kBootScene);
        int passes = 0;
        for (; passes < 60 * 12 && (!rt->gameState || rt->gameState()["screen"] != "Home"); ++passes)
            rt->Step(1 / 60.0);
        ASSERT_EQ(rt->gameState()["screen"], "Home");
        for (int i = 0; i < 60; ++i) rt->Step(1 / 60.0);  // the home screen's fade
        nlohmann::json g = rt->gameState();
        states.push_back(g);
        rt->backend().Render(rt->scene());
        frames.emplace_back();
        rt->backend().ReadPixels(frames.back());
    }
    EXPECT_EQ(states[0]["buttons"], states[1]["buttons"]);
    EXPECT_EQ(states[0]["popups"], states[1]["popups"]);
    EXPECT_EQ(states[0]["screen"], states[1]["screen"]);
    EXPECT_GT(states[0]["buttons"].size(), 3u);
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size());
    EXPECT_TRUE(frames[0].pixels == frames[1].pixels);
}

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
