/*
 * Draws integers from one shared 64-bit Mersenne Twister, seeded from random_device on first use.
 */
#include "platform/Random.h"

#include <random>

namespace plat {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
bool g_forceLower = false;

// Unbiased draw in [0, span) by rejection.
uint64_t Below(uint64_t span) {
    // The largest multiple of span that fits: for 10, the top 6 values are redrawn, as they would
    // favour low remainders.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Engine()();
    } while (r >= limit);
    return r % span;
}
}  // namespace

int Random::RandomRange(int min, int max) {
    if (min == max) return min;
    if (g_forceLower) return min;
    // Widened first, since max - min can overflow int.
    if (min < max) return min + static_cast<int>(Below(static_cast<uint64_t>(int64_t{max} - min)));
    return min - static_cast<int>(Below(static_cast<uint64_t>(int64_t{min} - max)));
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}
void Random::ForceLowerBound(bool on) {
    g_forceLower = on;
}

}  // namespace plat
