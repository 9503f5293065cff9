#pragma once
// The real game, headless at 1080x1920, for the in-process frame benchmarks: built once per process by the
// first benchmark that needs it (so every benchmark meets the same memory layout) and left on the home
// screen; frames of 1/60 s, and renders that count what they recomposed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdConfig.h"
#include "app/GameArea.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/headless/HeadlessBackend.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

struct BenchGame {
    std::unique_ptr<plat::Runtime> rt;
    uint64_t pixels = 0;  // recomposed by the measured frames
    int64_t renders = 0;

    BenchGame() {
        plat::Log::SetEcho(false);
        ads::CurrentDeployment().adsFailLoads = true;  // no advertisement over what is measured
        plat::RuntimeConfig cfg;
        cfg.width = 1080;
        cfg.height = 1920;
        cfg.headless = true;
        rt = std::make_unique<plat::Runtime>(cfg, std::make_unique<plat::HeadlessBackend>());
        std::string err;
        rt->Init(err);
        app::RegisterScenes(*rt, {});
        rt->LoadScene(app::kMainScene);
        Frames(60 * 5);  // the loading overlay has handed over to the home screen
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(kFrame);
    }
    void FrameAndRender() {
        rt->Step(kFrame);
        if (rt->RenderIfChanged()) {
            pixels += rt->backend().recomposedPixels();
            ++renders;
        }
    }
    void Report(benchmark::State& state) {
        state.counters["pixels/frame"] =
            benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
        state.counters["renders"] = static_cast<double>(renders);
        pixels = 0;
        renders = 0;
    }
};

}  // namespace bench
