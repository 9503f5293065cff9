// The real game's frames painted with helper threads give the very bytes painted on the main thread
// alone, and so do frames that paint what later opaque draws cover: the home screen fading into the
// table, the deal, a popup's shade and panel opening over a screen, the win popup opening over the
// table and closing over the celebration, every frame
// compared, all three compositors following the damage, and with a fourth that recomposes every frame
// whole (painting only what changed within the merged damage must leave the rest as it was). The painting
// threads' pool paints every band once whether its helpers were woken ahead or sleep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/BandPool.h"
#include "platform/render/Compositor.h"
#include "play/PlayGameController.h"
#include "shell/ScreensFixture.h"
#include "table/Table.h"

namespace {

struct Pair {
    // plain: on one thread, painting what opaque draws cover too, the felt under a shade copied then shaded
    plat::Compositor alone, beside, plain;
    plat::Compositor whole;  // every frame recomposed whole, from its draws alone
    plat::Image aloneFrame, besideFrame, plainFrame, wholeFrame;
    int frames = 0, differing = 0, differingPlain = 0, differingWhole = 0;
    uint64_t largest = 0;  // the largest damage painted beside

    Pair(int w, int h) : aloneFrame(w, h), besideFrame(w, h), plainFrame(w, h), wholeFrame(w, h) {
        alone.SetHelpers(0);
        beside.SetHelpers(3);
        beside.SetParallelPixels(0);
        plain.SetHelpers(0);
        plain.SetOcclusion(false);
        plain.SetShadedFelt(false);
        whole.SetDamageTracking(false);
    }
    void Render(plat::Scene& scene) {
        const int w = aloneFrame.width, h = aloneFrame.height;
        alone.Render(scene, {aloneFrame.pixels.data(), w, h, w});
        beside.Render(scene, {besideFrame.pixels.data(), w, h, w});
        plain.Render(scene, {plainFrame.pixels.data(), w, h, w});
        whole.Render(scene, {wholeFrame.pixels.data(), w, h, w});
        ++frames;
        const size_t bytes = aloneFrame.pixels.size() * sizeof(uint32_t);
        differing += std::memcmp(aloneFrame.pixels.data(), besideFrame.pixels.data(), bytes) != 0;
        differingPlain += std::memcmp(aloneFrame.pixels.data(), plainFrame.pixels.data(), bytes) != 0;
        differingWhole += std::memcmp(aloneFrame.pixels.data(), wholeFrame.pixels.data(), bytes) != 0;
        largest = std::max(largest, beside.damagePixels());
    }
};

TEST(Bands, FramesPaintedBesideTheMainThreadAreTheSameBytes) {
    testing_support::ScreensGame g(5);
    plat::Scene& scene = g.t.scene();
    Pair p(scene.screenWidth(), scene.screenHeight());
    const uint64_t whole = static_cast<uint64_t>(scene.screenWidth()) * scene.screenHeight();
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            g.Frames(1);
            p.Render(scene);
        }
    };
    struct Step {
        const char* what;
        const char* press;  // the handler of the button pressed
        int frames;
    };
    // A screen fading in, a popup opening over it and closing, back home, then the table's fade and deal.
    const std::vector<Step> steps = {
        {"the card packs screen", "OnCardPacksClick", 60},
        {"a popup opening", "OnCardBackClick(4)", 60},
        {"the popup closing", "OnButtonNotNowClick", 60},
        {"back home", "OnBackClick", 60},
        {"the table and its deal", "OnButtonClassisClick", 60 * 5},
    };
    play(2);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t before = p.beside.ParallelFrames();
        p.largest = 0;
        const nlohmann::json game = g.Game();
        ASSERT_TRUE(game["buttons"].contains(s.press)) << s.press << " on " << game["screen"];
        const auto& b = game["buttons"][s.press];
        g.t.Down(b["px"].get<float>(), b["py"].get<float>());
        play(1);
        g.t.Up(b["px"].get<float>(), b["py"].get<float>());
        play(s.frames);
        EXPECT_GT(p.beside.ParallelFrames(), before + 5);
        EXPECT_GE(p.largest, whole / 2) << "a clip that repaints most of the screen";
    }
    ASSERT_NE(Table::m_Instance, nullptr);
    // The win popup's shade opening over the table, then its Next closing it over the celebration.
    ASSERT_NE(PlayGameController::instance, nullptr);
    PlayGameController::instance->ShowWin();
    play(60);
    const nlohmann::json game = g.Game();
    ASSERT_TRUE(game["buttons"].contains("OnButtonNextClick"));
    const auto& next = game["buttons"]["OnButtonNextClick"];
    g.t.Down(next["px"].get<float>(), next["py"].get<float>());
    play(1);
    g.t.Up(next["px"].get<float>(), next["py"].get<float>());
    play(60 * 4);
    EXPECT_TRUE(g.Game()["isShowAnimation"].get<bool>());

    Table::m_Instance->StopAnimation();
    play(2);
    EXPECT_EQ(p.differing, 0) << "of " << p.frames << " frames";
    EXPECT_EQ(p.differingPlain, 0) << "with what opaque draws cover painted, of " << p.frames << " frames";
    EXPECT_EQ(p.differingWhole, 0) << "against whole recompositions, of " << p.frames << " frames";
    EXPECT_GT(p.alone.HiddenPieces(), 1000u) << "cards, the felt under them and the bars must hide much";
    EXPECT_EQ(p.plain.HiddenPieces(), 0u);
    EXPECT_GT(p.alone.ShadedFeltPieces(), 100u) << "the win popup's shade over the felt, in one pass";
    EXPECT_EQ(p.plain.ShadedFeltPieces(), 0u);
    EXPECT_GT(p.beside.BandsBeside(), 0u) << "the helper threads must have painted some of the bands";
    EXPECT_GT(p.beside.TextsDrawnWhileListing(), 0u) << "the popups' new texts, drawn while listed";
    EXPECT_EQ(p.alone.TextsDrawnWhileListing(), 0u);
    EXPECT_EQ(p.alone.ParallelFrames(), 0u);
}

TEST(Bands, EveryBandIsPaintedOnceWithTheHelpersAwakeOrAsleep) {
    // Runs straight after a wake, a while after one (the helpers asleep again), and with no wake at all;
    // the pool goes with its helpers awake.
    std::mt19937 rng(7);
    plat::BandPool pool(3);
    ASSERT_EQ(pool.helpers(), 3);
    int besideRuns = 0;
    for (int run = 0; run < 120; ++run) {
        const int kind = run % 3;
        if (kind != 2) pool.Wake();
        if (kind == 1) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
        const size_t count = 2 + rng() % 40;
        std::vector<std::atomic<int>> painted(count);
        std::atomic<int> beside{0};
        pool.Run(count, [&](size_t band, int worker) {
            painted[band].fetch_add(1);
            if (worker > 0) beside.fetch_add(1);
            volatile int spin = 0;  // a band's work
            for (int i = 0; i < 20000; ++i) spin = spin + i;
        });
        for (size_t b = 0; b < count; ++b) ASSERT_EQ(painted[b].load(), 1) << "run " << run << ", band " << b;
        besideRuns += beside.load() > 0;
    }
    EXPECT_GT(besideRuns, 20) << "the helpers must have taken bands";
    pool.Wake();
}

}  // namespace
