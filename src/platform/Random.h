#pragma once
// The game's single integer random source. Never seeded by the game; `--seed N` seeds it for tests.
#include <cstdint>

namespace plat {

class Random {
  public:
    // Uniform over min <= r < max; min when min == max. With reversed bounds (min > max) the range is
    // mirrored: uniform over max < r <= min, so RandomRange(5, 4) is always 5.
    static int RandomRange(int min, int max);
    static void Seed(uint64_t seed);
    // Test hook: while set, every draw returns the lower bound of its range (min, or for reversed
    // bounds the upper end min). Cleared by passing false.
    static void ForceLowerBound(bool on);
};

}  // namespace plat
