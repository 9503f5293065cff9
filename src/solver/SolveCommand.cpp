/*
 * Solves a run of deals one by one, turning each seed into a deck, an engine board and then the
 * compact position the search takes. Each result goes out as its own line and also into the
 * tallies and times from which the summary is worked out after the loop.
 */
#include "solver/SolveCommand.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "solver/Deal.h"
#include "solver/Steps.h"

namespace solver {
namespace {
// Takes the list by value, so sorting it leaves the caller's order alone.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least q of the values at or below it.
    const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    // The rank counts from 1: for ten values q = 0.99 gives ceil(9.9) = 10, the largest, at index
    // 9. A q of 0 gives rank 0, which the clamp lifts to 1 before the subtraction could wrap.
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}
double Round3(double x) {
    return std::round(x * 1000) / 1000;
}
}  // namespace

int RunSolve(const SolveRun& run, std::ostream& out) {
    // Indexed by the value of Verdict (won 0, lost 1, unknown 2); the summary reads the places by
    // number, so the enum's order matters.
    int counts[3] = {0, 0, 0};
    int decidedUnderOneSecond = 0;
    std::vector<double> ms;
    for (int k = 0; k < run.deals; ++k) {
        const uint64_t seed = run.seed + static_cast<uint64_t>(k);
        const EngineBoard board = BoardFromDeck(DeckFromSeed(seed), run.draw == 3);
        Position start;
        FoundationSlots slots;
        FromEngine(board, start, slots);
        const Result r = Solve(start, run.limits);
        ++counts[static_cast<int>(r.verdict)];
        if (r.verdict != Verdict::unknown && r.seconds < 1.0) ++decidedUnderOneSecond;
        ms.push_back(r.seconds * 1000);
        nlohmann::json line = {{"seed", seed},
                               {"draw", run.draw},
                               {"verdict", VerdictName(r.verdict)},
                               {"nodes", r.nodes},
                               {"ms", Round3(r.seconds * 1000)}};
        // Stock taps count as steps too, so this can exceed the number of moves.
        if (r.verdict == Verdict::won) line["steps"] = ToSteps(start, slots, r.moves).size();
        out << line.dump() << '\n' << std::flush;
    }
    // With no deals the divisor is 1, so the shares come out as 0.
    const double n = std::max(1, run.deals);
    nlohmann::json summary = {{"summary", true},
                              {"seed", run.seed},
                              {"draw", run.draw},
                              {"deals", run.deals},
                              {"won", Round3(counts[0] / n)},
                              {"lost", Round3(counts[1] / n)},
                              {"unknown", Round3(counts[2] / n)},
                              {"decidedUnder1s", Round3(decidedUnderOneSecond / n)},
                              {"medianMs", Round3(Quantile(ms, 0.5))},
                              {"p99Ms", Round3(Quantile(ms, 0.99))}};
    out << summary.dump() << '\n';
    return 0;
}

}  // namespace solver
