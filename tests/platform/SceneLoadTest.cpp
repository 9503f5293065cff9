// Scene loading by name: the load happens at the end of the frame, kept nodes survive it, and an
// unknown name changes nothing. A build spread over steps runs one step a pass (or all at once), with
// nothing else running in between, then (in passes) its start-ups in a pass of their own, and the real
// game built so reaches the same home screen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/BootScene.h"
#include "app/GameArea.h"
#include "app/UiKit.h"
#include "art/Slices.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/Timers.h"
#include "platform/Tweener.h"
#include "platform/render/Image.h"
#include "platform/ui/UiImage.h"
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
        EXPECT_TRUE(rt->RenderIfChanged()) << "the last step's pass shows the first frame";
        rt->Step(1 / 60.0);
        if (inPasses) {
            // The start-ups get a pass of their own, which shows nothing and moves no clock.
            EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b1", "b2", "c", "start"}));
            EXPECT_FALSE(rt->RenderIfChanged(true));
            EXPECT_TRUE(rt->NeedsFrames());
            EXPECT_NEAR(plat::Time::time() - clock, 0, 1e-9);
            rt->Step(1 / 60.0);
        }
        EXPECT_EQ(log.size(), 7u);
        EXPECT_EQ(log[5], "start");
        EXPECT_EQ(log[6], "update");
        EXPECT_GT(plat::Time::time() - clock, 0);
        EXPECT_TRUE(rt->RenderIfChanged(true));
        plat::Tweener::Get().CancelAll();
    }
}

// Every interface picture under a node, hidden ones included, by path: its name, size and pixels.
void Pictures(plat::Node& n, std::map<std::string, std::string>& out) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture()) {
        const plat::Image& px = im->picture()->Pixels();
        std::string key = n.Path();
        for (int i = 1; out.count(key); ++i) key = n.Path() + "#" + std::to_string(i);
        out[key] = im->picture()->name + " " + std::to_string(px.width) + "x" + std::to_string(px.height) +
                   " " +
                   std::to_string(std::hash<std::string_view>{}(std::string_view(
                       reinterpret_cast<const char*>(px.pixels.data()), px.pixels.size() * 4)));
    }
    for (auto& c : n.children()) Pictures(*c, out);
}

// The game built a few screens a pass (as in the window, the panels and buttons drawn on workers
// meanwhile) and in one frame (as headless) comes to the same home screen, with the same buttons, state
// and pixels, and every picture of every screen and popup, shown or not, the same.
TEST(SceneLoad, TheGameBuiltInPassesReachesTheSameHomeScreen) {
    std::vector<nlohmann::json> states;
    std::vector<plat::Image> frames;
    std::vector<std::map<std::string, std::string>> pictures;
    for (bool inPasses : {false, true}) {
        SCOPED_TRACE(inPasses ? "in passes" : "at once");
        ads::CurrentDeployment() = ads::DefaultDeployment();
        ads::CurrentDeployment().adsFailLoads = true;
        auto rt = MakeRuntime(inPasses);
        app::RegisterScenes(*rt, app::GameOptions{});
        rt->LoadScene(app::kBootScene);
        int passes = 0;
        for (; passes < 60 * 12 && (!rt->gameState || rt->gameState()["screen"] != "Home"); ++passes) {
            // In the window a pass is a frame: the build waits for the workers a pass at a time.
            if (rt->loading()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            rt->Step(1 / 60.0);
        }
        ASSERT_EQ(rt->gameState()["screen"], "Home");
        for (int i = 0; i < 60; ++i) rt->Step(1 / 60.0);  // the home screen's fade
        nlohmann::json g = rt->gameState();
        states.push_back(g);
        rt->backend().Render(rt->scene());
        frames.emplace_back();
        rt->backend().ReadPixels(frames.back());
        pictures.emplace_back();
        Pictures(*rt->scene().uiRoot(), pictures.back());
    }
    EXPECT_GT(pictures[0].size(), 100u);
    EXPECT_TRUE(pictures[0] == pictures[1]);
    for (const auto& [path, picture] : pictures[0])
        if (pictures[1].count(path) && pictures[1][path] != picture)
            ADD_FAILURE() << path << ": " << picture << " at once, " << pictures[1][path] << " in passes";
    EXPECT_EQ(states[0]["buttons"], states[1]["buttons"]);
    EXPECT_EQ(states[0]["popups"], states[1]["popups"]);
    EXPECT_EQ(states[0]["screen"], states[1]["screen"]);
    EXPECT_GT(states[0]["buttons"].size(), 3u);
    ASSERT_EQ(frames[0].pixels.size(), frames[1].pixels.size());
    EXPECT_TRUE(frames[0].pixels == frames[1].pixels);
}

// Pieces drawn beside are made at once and empty (in the order a plain draw makes them), take their
// pixels when placed, give way to a redraw asked for meanwhile (a resize during the build), and a node
// gone before its pixels come is no harm.
TEST(SceneLoad, PiecesDrawnBesideGiveWayToALaterRedraw) {
    testing_support::TestRuntime t;
    plat::Scene& s = t.scene();
    const auto panel = [](float u) {
        return art::PanelSlices(int(200 * u), int(80 * u), app::SliceEndPx(24, u));
    };
    auto piece = [](plat::Node* n, const char* name) {
        return n->Find(name)->GetComponent<plat::UiImage>()->picture();
    };
    app::DrawSlicesBeside(s, true);
    app::UiKit kit(s, 1.f);
    plat::Node* a = kit.SlicedImage("A", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 80}, "a", panel);
    plat::Node* b = kit.SlicedImage("B", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 80}, "b", panel);
    ASSERT_EQ(a->children().size(), 3u);
    EXPECT_EQ(a->children()[0]->name(), "Left");
    EXPECT_EQ(piece(a, "Left"), nullptr) << "no pixels before they are placed";
    app::StartSlicesBeside(s);
    a->GetComponent<app::UnitSlices>()->Redraw(2.f);
    app::DrawSlicesBeside(s, false);
    for (const char* name : {"Left", "Middle", "Right"}) {
        ASSERT_NE(piece(a, name), nullptr) << name;
        EXPECT_EQ(piece(a, name)->image.height, 160) << name << ": the redraw for the new unit stays";
        ASSERT_NE(piece(b, name), nullptr) << name;
        EXPECT_EQ(piece(b, name)->image.height, 80) << name;
    }
    EXPECT_EQ(a->Find("Left")->rect().size.y, 160.f);

    app::DrawSlicesBeside(s, true);
    kit.SlicedImage("C", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 80}, "c", panel);
    app::StartSlicesBeside(s);
    s.ClearForLoad();
    app::DrawSlicesBeside(s, false);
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
