// solitaire --solve: one JSON line per deal from seeds N, N+1, ..., then a summary; bad values are
// one error line and status 2.
#include <gtest/gtest.h>

#include "solver/Deal.h"
#include "solver/SolveCommand.h"
#include "solver/Steps.h"
#include "support/Process.h"

using testing_support::RunGame;

namespace {

// Runs the real binary once for three deals and solves the same seeds in this process, so the
// printed verdicts and node counts are checked against the solver itself.
TEST(SolveCommand, OneLinePerDealThenASummary) {
    const auto r = RunGame({"--solve", "--seed", "2", "--draw", "1", "--deals", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Three deal lines plus the summary.
    ASSERT_EQ(r.lines.size(), 4u);
    int counted[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const auto line = nlohmann::json::parse(r.lines[k]);
        EXPECT_EQ(line["seed"], 2 + k);
        EXPECT_EQ(line["draw"], 1);
        EXPECT_GE(line["ms"].get<double>(), 0);
        const std::string verdict = line["verdict"];
        ASSERT_TRUE(verdict == "won" || verdict == "lost" || verdict == "unknown") << verdict;
        // Slot 0 counts won, 1 lost and 2 unknown; the summary's shares are checked against these
        // further down.
        ++counted[verdict == "won" ? 0 : verdict == "lost" ? 1 : 2];
        // The same deal solved here: the game's deal for that seed, the same answer.
        solver::Position p;
        solver::FoundationSlots slots;
        ASSERT_TRUE(solver::FromEngine(solver::BoardFromDeck(solver::DeckFromSeed(2 + k), false), p, slots));
        const solver::Result mine = solver::Solve(p, solver::SolveRun::ToolLimits());
        // Only two decided answers are compared: a search that gave up on either side says nothing
        // about the other. Equal node counts then show that both searches did the same work.
        if (mine.verdict != solver::Verdict::unknown && verdict != "unknown") {
            EXPECT_EQ(verdict, solver::VerdictName(mine.verdict));
            EXPECT_EQ(line["nodes"], mine.nodes);
        }
        if (verdict == "won") EXPECT_GT(line["steps"].get<int>(), 0);
    }
    EXPECT_EQ(counted[0], 3) << "seeds 2, 3 and 4 are won at once in draw one";
    const auto summary = nlohmann::json::parse(r.lines[3]);
    EXPECT_TRUE(summary["summary"].get<bool>());
    EXPECT_EQ(summary["deals"], 3);
    // The summary gives shares, not counts: 3 won of 3 deals is 1.0. The tolerance leaves room for
    // rounded output.
    EXPECT_NEAR(summary["won"].get<double>(), counted[0] / 3.0, 0.001);
    EXPECT_NEAR(summary["lost"].get<double>(), counted[1] / 3.0, 0.001);
    EXPECT_NEAR(summary["unknown"].get<double>(), counted[2] / 3.0, 0.001);
    EXPECT_LE(summary["medianMs"].get<double>(), summary["p99Ms"].get<double>());
}

// The last two rows leave out --solve, so its options are refused on their own too. Each row needs
// at least two arguments, because the failure message reads args[1].
TEST(SolveCommand, BadValuesAreOneErrorLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--solve", "--draw", "2"},     {"--solve", "--deals", "0"},
        {"--solve", "--deals", "many"}, {"--draw", "1"},
        {"--deals", "5", "--headless"},
    };
    for (const auto& args : cases) {
        const auto r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        // Counting newlines requires the message to be a single line that is also ended by one.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
}

}  // namespace
