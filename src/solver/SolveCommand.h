#pragma once
// The command-line face of the solver: K deals made from seeds N, N+1, ... exactly as the game deals
// them, one JSON line each, then one summary line.
#include <cstdint>
#include <ostream>

#include "solver/Solver.h"

namespace solver {

struct SolveRun {
    uint64_t seed = 0;
    int draw = 3;  // cards per stock tap: 1 or 3
    int deals = 1;
    Limits limits = ToolLimits();
    // One second a deal, and as many positions as a desktop core looks at in that time.
    static Limits ToolLimits() {
        Limits l;
        l.maxNodes = 20'000'000;
        l.maxSeconds = 1.0;
        return l;
    }
};

// Returns the process status: 0.
int RunSolve(const SolveRun& run, std::ostream& out);

}  // namespace solver
