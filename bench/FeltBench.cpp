// The packed felt drawn over a whole 1080x1920 frame, at each unpacking width the processor has: copied
// straight into the frame (a screen showing the felt) and faded over it (a screen fading over the table).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "art/CardArt.h"
#include "platform/render/Image.h"
#include "platform/render/PixelOps.h"

namespace {
using plat::px::Width;

const plat::Image& Felt() {
    static const plat::Image felt = art::PackedFelt(1080, 1920);
    return felt;
}

// Arg: the widest unpacking allowed (0 one at a time, 2 AVX2 gathers, 3 AVX-512 byte permutes).
bool Limit(benchmark::State& state) {
    const auto w = static_cast<Width>(state.range(0));
    plat::px::LimitRunWidth(w);
    if (plat::px::RunWidth() != w) {
        state.SkipWithError("not on this processor");
        return false;
    }
    return true;
}

void BM_FeltCopiedIntoTheFrame(benchmark::State& state) {
    const plat::Image& felt = Felt();
    std::vector<uint32_t> frame(static_cast<size_t>(felt.width) * felt.height);
    if (!Limit(state)) return;
    for (auto _ : state) {
        for (int y = 0; y < felt.height; ++y)
            felt.packed->UnpackTo(y, 0, felt.width, frame.data() + static_cast<size_t>(y) * felt.width);
        benchmark::DoNotOptimize(frame.data());
    }
    plat::px::LimitRunWidth(Width::Avx512);
}
BENCHMARK(BM_FeltCopiedIntoTheFrame)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The same copy in spans of the argument's width, as the felt is copied between the cards that hide it.
void BM_FeltCopiedInSpans(benchmark::State& state) {
    const plat::Image& felt = Felt();
    std::vector<uint32_t> frame(static_cast<size_t>(felt.width) * felt.height);
    const int span = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int y = 0; y < felt.height; ++y)
            for (int x = 0; x < felt.width; x += span)
                felt.packed->UnpackTo(y, x, std::min(span, felt.width - x),
                                      frame.data() + static_cast<size_t>(y) * felt.width + x);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_FeltCopiedInSpans)->Arg(17)->Arg(135)->Arg(1080)->Unit(benchmark::kMicrosecond);

void BM_FeltFadedOverTheFrame(benchmark::State& state) {
    const plat::Image& felt = Felt();
    std::vector<uint32_t> frame(static_cast<size_t>(felt.width) * felt.height, 0xFF204030u), row(felt.width);
    if (!Limit(state)) return;
    for (auto _ : state) {
        for (int y = 0; y < felt.height; ++y) {
            felt.packed->UnpackTo(y, 0, felt.width, row.data());
            plat::px::FadeRun(frame.data() + static_cast<size_t>(y) * felt.width, row.data(), felt.width,
                              140);
        }
        benchmark::DoNotOptimize(frame.data());
    }
    plat::px::LimitRunWidth(Width::Avx512);
}
BENCHMARK(BM_FeltFadedOverTheFrame)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
