#pragma once
// Decides whether a position can still be won: a depth-first search over the compact position with
// safe moves home taken at once, a bounded table of the positions met (keyed order-independently
// over the columns), a quick proof of lost positions at every free position and the most promising
// moves first. Pure and self-contained, so it can run on a worker
// thread: a node budget, a time budget and a cancel flag bound it.
#include <atomic>
#include <cstdint>
#include <vector>

#include "solver/Moves.h"
#include "solver/Position.h"

namespace solver {

enum class Verdict { won, lost, unknown };
const char* VerdictName(Verdict v);

struct Limits {
    uint64_t maxNodes = 5'000'000;  // positions made
    double maxSeconds = 1.0;        // wall clock; 0 or less: no limit
    const std::atomic<bool>* cancel = nullptr;
    // The search starts over, with its table kept and the moves in another order, after 1, 1, 2, 1,
    // 1, 2, 4, ... times this many positions (a search stuck under one early choice then tries the
    // others); 0: never.
    uint64_t restartUnit = 20'000;
};

struct Result {
    Verdict verdict = Verdict::unknown;
    uint64_t nodes = 0;
    double seconds = 0;
    std::vector<Move> moves;  // for won: from the given position to all 52 cards home
};

Result Solve(const Position& start, const Limits& limits = {});

}  // namespace solver
