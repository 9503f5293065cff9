// CPU per frame of the real game at 1080x1920 (one loop step plus the render, which recomposes only what
// changed): during the deal, a drag and the win celebration; the idle frames between moves; and what
// start-up spends on art and sound. One game per process, built by the first benchmark that needs it,
// so that every benchmark meets the same memory layout: run one benchmark a process (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "app/GameArea.h"
#include "app/TableScene.h"
#include "art/SoundSynth.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "platform/Input.h"
#include "platform/Tweener.h"
#include "platform/render/Compositor.h"
#include "platform/render/PixelMemory.h"
#include "play/PlayGameController.h"
#include "shell/HomeController.h"
#include "table/Card.h"
#include "table/Table.h"

namespace {
using bench::kFrame;

// On the table of a first classic deal, taken from the home screen's Classic button.
struct Game : bench::BenchGame {
    Game() {
        HomeController::instance->OnButtonClassisClick();
        Frames(60 * 5);  // the first deal has landed
        rt->RenderIfChanged(true);
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_DealFrame(benchmark::State& state) {
    Game& g = TheGame();
    for (auto _ : state) {
        if (!Table::m_Instance->ChiaBai && !plat::Tweener::Get().Busy())
            PlayGameController::instance->NewGame();
        g.FrameAndRender();
    }
    g.Report(state);
}
BENCHMARK(BM_DealFrame)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
    Game& g = TheGame();
    g.Frames(60 * 5);  // whatever ran before has settled
    // Press the top card of the last column and keep dragging it around.
    Card* card = Table::m_Instance->Cards[Compute::m_Instance->Collums[6].back()];
    const plat::Vec2 px = g.rt->scene().camera().WorldToScreen(card->node()->WorldPosition().xy());
    plat::Input::Get().QueueFinger({plat::FingerEvent::Down, px});
    g.FrameAndRender();
    int i = 0;
    for (auto _ : state) {
        const float dx = static_cast<float>((i++ % 40) * 10);
        plat::Input::Get().QueueFinger({plat::FingerEvent::Move, {px.x - dx, px.y + dx}});
        g.FrameAndRender();
    }
    plat::Input::Get().QueueFinger({plat::FingerEvent::Up, px});
    g.Frames(60 * 2);
    g.Report(state);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

void BM_CelebrationFrame(benchmark::State& state) {
    Game& g = TheGame();
    Table::m_Instance->ShowAnimationWIn();
    for (auto _ : state) {
        if (!Table::m_Instance->isShowAnimation || !plat::Tweener::Get().Busy()) {
            Table::m_Instance->StopAnimation();
            Table::m_Instance->rectange.Reset();
            Table::m_Instance->ShowAnimationWIn();
        }
        g.FrameAndRender();
    }
    Table::m_Instance->StopAnimation();
    g.Report(state);
}
BENCHMARK(BM_CelebrationFrame)->Unit(benchmark::kMillisecond);

// A whole frame recomposed, as after a resize, into a frame placed as the window's: the worst case.
void BM_WholeFrame(benchmark::State& state) {
    Game& g = TheGame();
    plat::Scene& scene = g.rt->scene();
    const int w = scene.screenWidth(), h = scene.screenHeight();
    std::vector<uint32_t, plat::PixelAllocator<uint32_t, plat::kFrameOffset>> frame(static_cast<size_t>(w) *
                                                                                    h);
    plat::Compositor compositor;
    compositor.SetDamageTracking(false);
    for (auto _ : state) compositor.Render(scene, {frame.data(), w, h, w});
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

// The home screen part way through its cross-fade into the table, recomposed whole on the main thread
// alone or with that many helper threads: the kind of frame that is slowest in the window.
void BM_FadeFrameBeside(benchmark::State& state) {
    static bench::BenchGame* fading = [&state] {
        auto* g = new bench::BenchGame;
        HomeController::instance->OnButtonClassisClick();
        g->Frames(static_cast<int>(state.range(1)));
        return g;
    }();
    plat::Scene& scene = fading->rt->scene();
    const int w = scene.screenWidth(), h = scene.screenHeight();
    std::vector<uint32_t, plat::PixelAllocator<uint32_t, plat::kFrameOffset>> frame(static_cast<size_t>(w) *
                                                                                    h);
    plat::Compositor compositor;
    compositor.SetDamageTracking(false);
    compositor.SetHelpers(static_cast<int>(state.range(0)));
    compositor.SetParallelPixels(0);
    for (auto _ : state) compositor.Render(scene, {frame.data(), w, h, w});
}
BENCHMARK(BM_FadeFrameBeside)->ArgsProduct({{0, 1, 2, 3}, {10}})->Unit(benchmark::kMicrosecond);

// The win popup part way through opening over the dealt table (its shade over the felt, the cards and
// the bars, its panel and texts scaled), recomposed whole on the main thread alone or with that many
// helper threads (the second argument). The first argument: frames since it began to open. The third: 1
// for the felt unpacked shaded where only it lies under the shade, 0 for it copied and then shaded.
void BM_ShadedFrameBeside(benchmark::State& state) {
    static bench::BenchGame* shaded = [&state] {
        auto* g = new bench::BenchGame;
        HomeController::instance->OnButtonClassisClick();
        g->Frames(60 * 5);
        PlayGameController::instance->ShowWin();
        g->Frames(static_cast<int>(state.range(0)));
        return g;
    }();
    plat::Scene& scene = shaded->rt->scene();
    const int w = scene.screenWidth(), h = scene.screenHeight();
    std::vector<uint32_t, plat::PixelAllocator<uint32_t, plat::kFrameOffset>> frame(static_cast<size_t>(w) *
                                                                                    h);
    plat::Compositor compositor;
    compositor.SetDamageTracking(false);
    compositor.SetHelpers(static_cast<int>(state.range(1)));
    compositor.SetParallelPixels(0);
    compositor.SetShadedFelt(state.range(2) != 0);
    for (auto _ : state) compositor.Render(scene, {frame.data(), w, h, w});
}
BENCHMARK(BM_ShadedFrameBeside)->ArgsProduct({{8}, {0, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The top rows of the table recomposed whole (the first argument: rows, so 1080 pixels each), painted on
// the main thread alone or with that many helper threads (the second): where painting beside pays.
void BM_TopRowsBeside(benchmark::State& state) {
    Game& g = TheGame();
    plat::Scene& scene = g.rt->scene();
    const int w = scene.screenWidth(), rows = static_cast<int>(state.range(0));
    std::vector<uint32_t, plat::PixelAllocator<uint32_t, plat::kFrameOffset>> frame(static_cast<size_t>(w) *
                                                                                    rows);
    plat::Compositor compositor;
    compositor.SetDamageTracking(false);
    compositor.SetHelpers(static_cast<int>(state.range(1)));
    compositor.SetParallelPixels(0);
    for (auto _ : state) compositor.Render(scene, {frame.data(), w, rows, w});
    state.counters["kpx"] = w * rows / 1000.0;
}
BENCHMARK(BM_TopRowsBeside)
    ->ArgsProduct({{46, 93, 139, 185, 278, 370, 1920}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

// Between moves: frames run (timers are checked) but nothing changed, so nothing is rendered.
void BM_IdleFrameBetweenMoves(benchmark::State& state) {
    Game& g = TheGame();
    g.rt->RenderIfChanged(true);
    int64_t renders = 0;
    for (auto _ : state) {
        g.rt->Step(kFrame);
        if (g.rt->RenderIfChanged()) ++renders;
    }
    state.counters["renders"] = static_cast<double>(renders);
}
BENCHMARK(BM_IdleFrameBetweenMoves)->Unit(benchmark::kMicrosecond);

// What start-up spends: the table's pictures (drawn beside the window's creation) and the sound clips.
void BM_DrawTableArt(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(app::DrawTableArt(w, w * 16 / 9));
}
BENCHMARK(BM_DrawTableArt)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_SynthesiseClips(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::SynthesiseGameClips());
}
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
