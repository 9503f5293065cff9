// CPU per frame of the arcade map at 1080x1920: a finger dragging the pages, an arrow's glide, and the
// map at rest (frames run, nothing is presented). Run each in a process of its own (--benchmark_filter),
// as the other frame benchmarks.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "platform/Input.h"
#include "shell/HomeController.h"
#include "shell/MapsController.h"
#include "shell/SceneManager.h"

namespace {

// On the arcade map, taken from the home screen's Arcade button.
struct MapGame : bench::BenchGame {
    MapGame() {
        HomeController::instance->OnButtonArcadeClick();
        Frames(60);
        rt->RenderIfChanged(true);
    }
};

MapGame& TheMap() {
    static MapGame game;
    return game;
}

void BM_MapDragFrame(benchmark::State& state) {
    MapGame& g = TheMap();
    const plat::Vec2 at{540, 1000};
    plat::Input::Get().QueueFinger({plat::FingerEvent::Down, at});
    g.FrameAndRender();
    int i = 0;
    for (auto _ : state) {
        // Back and forth over most of a page, a few pixels a frame as a slow finger.
        const int k = i++ % 160;
        const float dx = static_cast<float>(k < 80 ? k : 160 - k) * 9.f;
        plat::Input::Get().QueueFinger({plat::FingerEvent::Move, {at.x - dx, at.y}});
        g.FrameAndRender();
    }
    plat::Input::Get().QueueFinger({plat::FingerEvent::Up, at});
    g.Frames(2);
    g.Report(state);
}
BENCHMARK(BM_MapDragFrame)->Unit(benchmark::kMillisecond);

void BM_MapGlideFrame(benchmark::State& state) {
    MapGame& g = TheMap();
    MapsController* maps = SceneManager::instance->mapsController;
    bool right = true;
    for (auto _ : state) {
        if (!maps->gliding()) {
            if (maps->currentMap == MapsController::kPages - 1) right = false;
            if (maps->currentMap == 0) right = true;
            if (right)
                maps->RightArrow();
            else
                maps->LeftArrow();
        }
        g.FrameAndRender();
    }
    g.Report(state);
}
BENCHMARK(BM_MapGlideFrame)->Unit(benchmark::kMillisecond);

// The map at rest: frames may run (a timer elsewhere), but nothing changes, so nothing is presented.
void BM_MapRestFrame(benchmark::State& state) {
    MapGame& g = TheMap();
    g.Frames(60 * 3);
    g.rt->RenderIfChanged(true);
    bool needs = false;
    for (auto _ : state) {
        needs = needs || g.rt->NeedsFrames();
        g.FrameAndRender();
    }
    state.counters["needsFrames"] = needs ? 1 : 0;
    g.Report(state);
}
BENCHMARK(BM_MapRestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
