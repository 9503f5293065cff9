// Positions whose answer is known: by hand, and against a plain search that knows none of the
// solver's shortcuts (safe moves, the needs of rearranging moves, grouped stock taps, columns
// counted in any order).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "solver/Deadlock.h"
#include "solver/Deal.h"
#include "solver/KeySet.h"
#include "solver/Solver.h"
#include "solver/Steps.h"

namespace {
using namespace solver;

int C(int rank, int suit) {
    return rank * 4 + suit;
}

// The cards given to the columns (bottom first, `down` of them face down) and to the talon (the
// waste's bottom first, then the stock from its top); every other card is home.
Position Make(const std::vector<std::vector<int>>& columns, const std::vector<int>& down,
              const std::vector<int>& talon, int waste, bool drawThree) {
    Position p;
    p.drawThree = drawThree;
    std::array<bool, 52> out{};
    for (size_t c = 0; c < columns.size(); ++c) {
        p.len[c] = static_cast<uint8_t>(columns[c].size());
        p.down[c] = static_cast<uint8_t>(c < down.size() ? down[c] : 0);
        for (size_t i = 0; i < columns[c].size(); ++i) {
            p.col[c][i] = static_cast<uint8_t>(columns[c][i]);
            out[columns[c][i]] = true;
        }
    }
    for (int v : talon) {
        p.talon[p.talonLen++] = static_cast<uint8_t>(v);
        out[v] = true;
    }
    p.waste = static_cast<uint8_t>(waste);
    for (int s = 0; s < 4; ++s) {
        int r = 0;
        while (r < 13 && !out[C(r, s)]) ++r;
        p.home[s] = static_cast<uint8_t>(r);
    }
    return p;
}

// ---- A plain search: one stock tap a move, every legal move, positions told apart exactly ----

std::string Exact(const Position& p) {
    std::string k;
    for (int c = 0; c < kColumns; ++c) {
        k += static_cast<char>(p.down[c]);
        k.append(p.col[c].begin(), p.col[c].begin() + p.len[c]);
        k += '|';
    }
    k.append(p.home.begin(), p.home.end());
    k += static_cast<char>(p.waste);
    k.append(p.talon.begin(), p.talon.begin() + p.talonLen);
    return k;
}

void Place(Position& p, int c, int card) {
    p.col[c][p.len[c]++] = static_cast<uint8_t>(card);
}
void Uncover(Position& p, int c) {
    if (p.down[c] > 0 && p.len[c] == p.down[c]) --p.down[c];
}
bool Takes(const Position& p, int c, int card) {
    return p.len[c] == 0 ? Rank(card) == 12 : FitsOn(card, p.Top(c));
}

std::vector<Position> PlainMoves(const Position& p, bool returns = true) {
    std::vector<Position> next;
    for (int c = 0; c < kColumns; ++c)
        for (int i = p.down[c]; i < p.len[c]; ++i) {
            const int card = p.col[c][i];
            if (i == p.len[c] - 1 && p.GoesHome(card)) {
                Position q = p;
                --q.len[c];
                ++q.home[Suit(card)];
                Uncover(q, c);
                next.push_back(q);
            }
            for (int d = 0; d < kColumns; ++d) {
                if (d == c || !Takes(p, d, card)) continue;
                Position q = p;
                for (int j = i; j < p.len[c]; ++j) Place(q, d, p.col[c][j]);
                q.len[c] = static_cast<uint8_t>(i);
                Uncover(q, c);
                next.push_back(q);
            }
        }
    if (p.talonLen > 0) {  // one tap: draw one, three, or the last one or two, or turn the waste over
        Position q = p;
        const int left = p.talonLen - p.waste;
        q.waste = static_cast<uint8_t>(left == 0 ? 0 : p.waste + (p.drawThree && left >= 3 ? 3 : 1));
        next.push_back(q);
    }
    if (p.waste > 0) {
        const int card = p.talon[p.waste - 1];
        auto take = [&] {
            Position q = p;
            for (int i = p.waste - 1; i + 1 < p.talonLen; ++i) q.talon[i] = p.talon[i + 1];
            --q.talonLen;
            --q.waste;
            return q;
        };
        if (p.GoesHome(card)) {
            Position q = take();
            ++q.home[Suit(card)];
            next.push_back(q);
        }
        for (int d = 0; d < kColumns; ++d)
            if (Takes(p, d, card)) {
                Position q = take();
                Place(q, d, card);
                next.push_back(q);
            }
    }
    for (int s = 0; s < 4 && returns; ++s) {
        if (p.home[s] == 0) continue;
        const int card = (p.home[s] - 1) * 4 + s;
        for (int d = 0; d < kColumns; ++d)
            if (Takes(p, d, card)) {
                Position q = p;
                --q.home[s];
                Place(q, d, card);
                next.push_back(q);
            }
    }
    return next;
}

// Empty when the search met more than `limit` positions. Without `returns` no card comes back from
// its foundation: fewer ways to win, and a much smaller search.
std::optional<bool> PlainWinnable(const Position& start, bool returns = true, size_t limit = 50000) {
    std::unordered_set<std::string> seen{Exact(start)};
    std::vector<Position> open{start};
    while (!open.empty()) {
        const Position p = open.back();
        open.pop_back();
        if (p.Won()) return true;
        for (const Position& q : PlainMoves(p, returns))
            if (seen.insert(Exact(q)).second) open.push_back(q);
        if (seen.size() > limit) return std::nullopt;
    }
    return false;
}

// Plays a solution's moves on `p` with the plain rules: each must be one of the plain moves (taps
// expanded one by one).
bool PlainReplay(Position p, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        for (int t = 0; t < m.taps; ++t) {
            const int left = p.talonLen - p.waste;
            p.waste = static_cast<uint8_t>(left == 0 ? 0 : p.waste + (p.drawThree && left >= 3 ? 3 : 1));
        }
        if ((m.kind == MoveKind::TalonToColumn || m.kind == MoveKind::TalonToHome) && p.waste != m.wasteAt)
            return false;
        Position q = p;
        Apply(q, m);
        bool found = false;
        for (const Position& n : PlainMoves(p)) found = found || Exact(n) == Exact(q);
        if (!found) return false;
        p = q;
    }
    return p.Won();
}

// ---- Known positions ----

TEST(SmallPositions, OneMoveFromAWin) {
    const Position p = Make({{C(12, 0)}}, {}, {}, 0, false);
    ASSERT_TRUE(p.Valid());
    const Result r = Solve(p);
    EXPECT_EQ(r.verdict, Verdict::won);
    ASSERT_EQ(r.moves.size(), 1u);
    EXPECT_EQ(r.moves[0].kind, MoveKind::ColumnToHome);
}

TEST(SmallPositions, ACardBuriedUnderItsOwnSuccessorIsLost) {
    // The ace of hearts lies face down under its own two; the other hearts sit alone on the other
    // columns, none empty, and the other suits are home with only their kings on top. Nothing moves.
    const std::vector<std::vector<int>> others = {{C(12, 0), C(2, 0)}, {C(11, 0), C(3, 0)},
                                                  {C(10, 0), C(4, 0)}, {C(9, 0), C(5, 0)},
                                                  {C(8, 0), C(6, 0)},  {C(7, 0)}};
    std::vector<std::vector<int>> columns = {{C(0, 0), C(1, 0)}};
    columns.insert(columns.end(), others.begin(), others.end());
    const std::vector<int> down = {1, 1, 1, 1, 1, 1, 0};
    const Position p = Make(columns, down, {}, 0, false);
    ASSERT_TRUE(p.Valid());
    EXPECT_EQ(PlainWinnable(p), std::optional<bool>(false));
    EXPECT_EQ(Solve(p).verdict, Verdict::lost);
    // The same with the ace over its two: won.
    columns[0] = {C(1, 0), C(0, 0)};
    const Position q = Make(columns, down, {}, 0, false);
    ASSERT_TRUE(q.Valid());
    const Result r = Solve(q);
    EXPECT_EQ(r.verdict, Verdict::won);
    EXPECT_TRUE(PlainReplay(q, r.moves));
}

TEST(SmallPositions, DrawThreeWonOnlyByTurningTheWasteOver) {
    // The stock is empty and the waste's top, the king, has nowhere to go: every column holds a red
    // card that nothing can move. Turning the waste over and drawing three brings the two up.
    const Position p = Make({{C(5, 0)}, {C(6, 0)}, {C(7, 0)}, {C(8, 0)}, {C(9, 0)}, {C(10, 0)}, {C(11, 0)}},
                            {}, {C(3, 0), C(2, 0), C(1, 0), C(4, 0), C(12, 0)}, 5, true);
    ASSERT_TRUE(p.Valid());
    const Result r = Solve(p);
    ASSERT_EQ(r.verdict, Verdict::won);
    ASSERT_FALSE(r.moves.empty());
    EXPECT_GE(r.moves[0].taps, 2) << "turn over, then draw three";
    EXPECT_TRUE(PlainReplay(p, r.moves));
    FoundationSlots slots{-1, 7, 8, 9};
    const std::vector<Step> steps = ToSteps(p, slots, r.moves);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Step::Kind::Tap);
    EXPECT_EQ(steps[1].kind, Step::Kind::Tap);
    // Without the turn-over nothing moves: the same position in draw one, with the two on top of the
    // waste, is the other face of the same idea and is won at once.
    Position one = p;
    one.drawThree = false;
    EXPECT_EQ(Solve(one).verdict, Verdict::won);
}

TEST(SmallPositions, BudgetsGiveUnknownNeverLost) {
    // A deal that takes far more than a thousand positions to decide.
    Position p;
    FoundationSlots slots;
    ASSERT_TRUE(FromEngine(BoardFromDeck(DeckFromSeed(1001), true), p, slots));
    Limits tiny;
    tiny.maxNodes = 1000;
    tiny.maxSeconds = 0;
    const Result r = Solve(p, tiny);
    EXPECT_EQ(r.verdict, Verdict::unknown);
    EXPECT_EQ(r.nodes, 1000u);
    std::atomic<bool> cancel{true};
    Limits cancelled;
    cancelled.cancel = &cancel;
    cancelled.maxSeconds = 0;
    const Result c = Solve(p, cancelled);
    EXPECT_EQ(c.verdict, Verdict::unknown);
    EXPECT_LE(c.nodes, 1024u) << "the flag is looked at every 1024 positions";
}

// ---- Random end games against the plain search ----

// A random end game: each suit home up to a random rank, the rest dealt at random into face-down
// cards with one face-up card on each column, and a talon.
Position RandomEndGame(std::mt19937& rng, bool drawThree, int outCards) {
    std::vector<int> out;
    std::array<int, 4> home{13, 13, 13, 13};
    while (static_cast<int>(out.size()) < outCards) {
        const int s = static_cast<int>(rng() % 4);
        if (home[s] == 0) continue;
        --home[s];
        out.push_back(C(home[s], s));
    }
    std::shuffle(out.begin(), out.end(), rng);
    Position p;
    p.drawThree = drawThree;
    for (int s = 0; s < 4; ++s) p.home[s] = static_cast<uint8_t>(home[s]);
    const int talon = static_cast<int>(rng() % (out.size() / 2 + 1));
    size_t k = 0;
    for (; k < static_cast<size_t>(talon); ++k) p.talon[p.talonLen++] = static_cast<uint8_t>(out[k]);
    p.waste = static_cast<uint8_t>(rng() % (p.talonLen + 1));
    for (int c = 0; k < out.size(); c = (c + 1) % kColumns) {
        const int n = std::min<int>(2 + static_cast<int>(rng() % 4), static_cast<int>(out.size() - k));
        for (int i = 0; i < n; ++i) p.col[c][p.len[c]++] = static_cast<uint8_t>(out[k++]);
        p.down[c] = static_cast<uint8_t>(p.len[c] - 1);
        // Often a suit's low cards under its high ones, the way deals get stuck.
        if (rng() % 2)
            std::sort(p.col[c].begin(), p.col[c].begin() + p.len[c],
                      [](int a, int b) { return Suit(a) != Suit(b) ? Suit(a) < Suit(b) : a < b; });
    }
    return p;
}

// Positions along random play from 40 real deals (both draws) and 100 random end games, each handed to
// `visit`, which returns the moves the next position is chosen from.
template <typename Visit>
void ForPositionsOfRandomPlay(std::mt19937& rng, uint64_t firstSeed, Visit&& visit) {
    for (int deal = 0; deal < 40; ++deal) {
        Position p;
        FoundationSlots slots;
        ASSERT_TRUE(FromEngine(BoardFromDeck(DeckFromSeed(firstSeed + deal), deal % 2 == 1), p, slots));
        for (int step = 0; step < 60 && !p.Won(); ++step) {
            const std::vector<Move> moves = visit(p);
            if (moves.empty()) break;
            Apply(p, moves[rng() % moves.size()]);
        }
    }
    for (int n = 0; n < 100; ++n) visit(RandomEndGame(rng, n % 2 == 1, 10 + n % 12));
}

// The plain search without returns from the foundations has fewer ways to win: what it wins the
// solver must win, and what the solver calls lost it must lose. Every solution the solver gives is
// played move by move with the plain rules.
TEST(SmallPositions, AgreesWithAPlainSearchOnRandomEndGames) {
    std::mt19937 rng(12345);
    std::map<std::string, int> seen;
    for (int drawThree = 0; drawThree < 2; ++drawThree)
        for (int n = 0; n < 50; ++n) {
            const Position p = RandomEndGame(rng, drawThree != 0, 12 + n % 10);
            ASSERT_TRUE(p.Valid());
            const std::optional<bool> plain = PlainWinnable(p, false);
            if (!plain) continue;  // too big for the plain search
            SCOPED_TRACE("case " + std::to_string(n) + (drawThree ? " draw three" : " draw one"));
            const Result r = Solve(p);
            ASSERT_NE(r.verdict, Verdict::unknown);
            if (*plain) {
                EXPECT_EQ(r.verdict, Verdict::won);
            }
            if (r.verdict == Verdict::won) {
                EXPECT_TRUE(PlainReplay(p, r.moves));
            }
            ++seen[std::string(VerdictName(r.verdict)) + (*plain ? " plain won" : " plain lost")];
            // Restarting every few positions, with the table kept and the moves shuffled, must give
            // the same answer: a table kept wrongly loses won positions.
            Limits restarts;
            restarts.restartUnit = 3;
            const Result again = Solve(p, restarts);
            EXPECT_EQ(again.verdict, r.verdict) << "with restarts";
            if (again.verdict == Verdict::won) {
                EXPECT_TRUE(PlainReplay(p, again.moves));
            }
            if (again.nodes > 6) ++seen["restarted"];
        }
    // Enough cases of both answers were compared, and enough of them restarted.
    EXPECT_GE(seen["won plain won"], 50);
    EXPECT_GE(seen["lost plain lost"], 3);
    EXPECT_GE(seen["restarted"], 30);
}

// The long form of the comparison, for checking a change to the search or its lost-position tests
// by hand (not in the default run): SOLVER_CHECK_POSITIONS random end games (4000 if unset, about
// three minutes) with up to 30 random moves played from each, of every kind the rules allow. A won
// verdict must replay with the plain rules; a lost one must be lost for the plain search with
// returns from the foundations, and lost again when the search restarts every few positions.
// Run: solver_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_LongComparison*'
TEST(SmallPositions, DISABLED_LongComparisonWithThePlainSearch) {
    const char* env = std::getenv("SOLVER_CHECK_POSITIONS");
    const int total = env ? std::atoi(env) : 4000;
    std::mt19937 rng(env ? static_cast<unsigned>(total) : 2024u);
    std::map<std::string, int> seen;
    for (int n = 0; n < total; ++n) {
        Position p = RandomEndGame(rng, n % 2 == 1, 12 + n % 14);
        const int steps = static_cast<int>(rng() % 31);
        for (int step = 0; step < steps; ++step) {
            const std::vector<Position> next = PlainMoves(p);
            if (next.empty()) break;
            p = next[rng() % next.size()];
        }
        ASSERT_TRUE(p.Valid());
        SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(steps) + " random moves");
        const Result r = Solve(p);
        ASSERT_NE(r.verdict, Verdict::unknown);
        if (r.verdict == Verdict::won) {
            EXPECT_TRUE(PlainReplay(p, r.moves));
            ++seen["won"];
            continue;
        }
        const std::optional<bool> plain = PlainWinnable(p, true, 300000);
        if (!plain) {
            ++seen["lost, too big for the plain search"];
            continue;
        }
        EXPECT_FALSE(*plain) << "called lost, but the plain search wins it";
        Limits restarts;
        restarts.restartUnit = 3;
        EXPECT_EQ(Solve(p, restarts).verdict, Verdict::lost) << "with restarts";
        ++seen["lost, compared"];
    }
    for (const auto& [what, count] : seen) std::printf("%s: %d\n", what.c_str(), count);
    // The comparison means something only when many lost verdicts were checked.
    EXPECT_GE(seen["lost, compared"], total / 20);
}

// A restart searches the path again, so the table keeps the rest; a path position with a need whose
// cards were met without one further down (and searched out short of the path) would be covered by
// that when it comes again, and whatever lay beyond it on the path lost. Each of these positions,
// found among random end games with random play, was called lost restarting every few positions.
TEST(SmallPositions, RestartsSearchThePathAgain) {
    struct Case {
        std::vector<std::vector<int>> columns;
        std::vector<int> down;
        bool drawThree;
    };
    const std::vector<Case> cases = {
        {{{C(9, 0)},
          {C(11, 1)},
          {C(7, 0), C(8, 0), C(8, 1), C(9, 1)},
          {C(7, 1), C(10, 1)},
          {C(12, 1)},
          {C(12, 0), C(11, 3), C(10, 0)},
          {C(12, 3), C(11, 0)}},
         {0, 0, 3, 1},
         false},
        {{{C(9, 0), C(11, 0), C(7, 3), C(8, 3)},
          {},
          {C(12, 3)},
          {C(10, 3)},
          {C(12, 0), C(11, 3), C(10, 0), C(9, 3)}},
         {3},
         false},
        {{{C(12, 0)}, {C(11, 0), C(8, 0), C(9, 0)}, {C(10, 0)}, {C(12, 3)}}, {0, 2}, true},
    };
    for (const Case& c : cases) {
        const Position p = Make(c.columns, c.down, {}, 0, c.drawThree);
        ASSERT_TRUE(p.Valid());
        for (const uint64_t unit : {uint64_t{0}, uint64_t{2}, uint64_t{3}, uint64_t{5}}) {
            SCOPED_TRACE("restart unit " + std::to_string(unit));
            Limits limits;
            limits.restartUnit = unit;
            const Result r = Solve(p, limits);
            ASSERT_EQ(r.verdict, Verdict::won);
            EXPECT_TRUE(PlainReplay(p, r.moves));
        }
    }
}

// No position a lost-position test calls lost is won by the plain search (without returns from the
// foundations, which keeps it small enough to finish), and each test does call some lost. The
// family test is also asked about positions along random play, whose face-up cards lie in runs.
TEST(SmallPositions, EveryDeadlockIsLostForThePlainSearch) {
    std::mt19937 rng(777);
    int compared = 0, lostByPlain = 0;
    std::map<std::string, int> calledLost;
    const std::vector<std::pair<std::string, bool (*)(const Position&)>> tests = {
        {"deadlock", &Deadlocked}, {"family", [](const Position& p) { return FamilyLost(p); }}};
    // Along random play only the positions some test calls lost are searched plainly.
    auto check = [&](const Position& p, const std::string& where, bool all) {
        ASSERT_TRUE(p.Valid());
        std::vector<std::string> lost;
        for (const auto& [name, test] : tests)
            if (test(p)) lost.push_back(name);
        if (!all && lost.empty()) return;
        const std::optional<bool> plain = PlainWinnable(p, false);
        if (!plain) return;
        if (all) ++compared;
        if (all && !*plain) ++lostByPlain;
        SCOPED_TRACE(where);
        for (const std::string& name : lost) {
            ++calledLost[name + (all ? "" : " in play")];
            EXPECT_FALSE(*plain) << name << " calls it lost, but the plain search wins it";
            EXPECT_EQ(Solve(p).verdict, Verdict::lost);
        }
    };
    for (int n = 0; n < 600; ++n) {
        Position p = RandomEndGame(rng, n % 2 == 1, 10 + n % 9);
        check(p, "case " + std::to_string(n), true);
        for (int step = 0; step < 12; ++step) {
            std::vector<Move> moves;
            GenerateMoves(p, Need{}, moves);
            if (moves.empty()) break;
            Apply(p, moves[rng() % moves.size()]);
            check(p, "case " + std::to_string(n) + " step " + std::to_string(step), false);
        }
    }
    EXPECT_GE(compared, 500);
    EXPECT_GE(lostByPlain, 50);
    for (const char* name : {"deadlock", "family", "deadlock in play", "family in play"})
        EXPECT_GE(calledLost[name], 8) << name << ", of " << lostByPlain << " lost for the plain search";
}

// The lost-position test and the family proof on bit sets find what their work-list forms find,
// position by position: along random play from whole deals (the search's own moves, runs moved
// between columns, cards taken from the talon and from home) and on random end games, in both draw
// modes; both verdicts of each come up often.
TEST(SmallPositions, DeadlockOnBitSetsAgreesWithTheWorkList) {
    std::mt19937 rng(4242);
    std::array<int, 2> verdicts{}, familyVerdicts{};
    auto check = [&](const Position& p, const std::string& where) {
        ASSERT_TRUE(p.Valid());
        const bool lost = DeadlockedByList(p);
        ASSERT_EQ(Deadlocked(p), lost) << where;
        ++verdicts[lost];
        const bool familyLost = FamilyLostByList(p);
        ASSERT_EQ(FamilyLost(p), familyLost) << where;
        ++familyVerdicts[familyLost];
    };
    for (int n = 0; n < 400; ++n) {
        const bool drawThree = n % 2 == 1;
        Position p;
        FoundationSlots slots{};
        if (n % 4 < 2) {
            ASSERT_TRUE(FromEngine(BoardFromDeck(DeckFromSeed(9000 + n), drawThree), p, slots));
        } else {
            p = RandomEndGame(rng, drawThree, 12 + n % 25);
        }
        for (int step = 0; step < 60; ++step) {
            check(p, "case " + std::to_string(n) + " step " + std::to_string(step));
            std::vector<Move> moves;
            GenerateMoves(p, Need{}, moves);
            if (moves.empty()) break;
            Apply(p, moves[rng() % moves.size()]);
        }
    }
    EXPECT_GE(verdicts[0], 2000);
    EXPECT_GE(verdicts[1], 500);
    EXPECT_GE(familyVerdicts[0], 2000);
    EXPECT_GE(familyVerdicts[1], 500);
    std::printf("lost-position test: %d lost, %d not; family proof: %d lost, %d not\n", verdicts[1],
                verdicts[0], familyVerdicts[1], familyVerdicts[0]);
}

// In draw three a talon card that never comes to the waste's top can never be played. Each won case
// reaches its needed card in one way only, and the lost-position test must see that way: a card
// before it taken (the rest move up), the card after it taken (the one under it comes to the top),
// the last two places, the boundary the waste stands at now. The lost cases have cards that never
// come up, found lost by the plain search with returns from the foundations.
TEST(SmallPositions, DrawThreeTalonCardsThatNeverComeUp) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> columns;
        std::vector<int> down, talon;
        int waste;
        bool won;
    };
    const std::vector<Case> cases = {
        {"a card before it taken",
         {},
         {},
         {C(9, 0), C(9, 2), C(12, 0), C(11, 3), C(12, 1), C(10, 0), C(11, 2), C(6, 2), C(11, 0), C(12, 2),
          C(12, 3), C(10, 2), C(8, 2), C(7, 2), C(8, 0)},
         0,
         true},
        {"the card after it taken",
         {{C(11, 1), C(12, 3), C(12, 0), C(10, 2), C(12, 1), C(9, 1)}},
         {5},
         {C(11, 0), C(8, 1), C(12, 2), C(11, 2), C(10, 1)},
         0,
         true},
        {"the last two places",
         {{C(9, 3), C(11, 3), C(12, 3), C(12, 0), C(9, 0), C(10, 0), C(10, 3), C(11, 0)}},
         {7},
         {C(10, 2), C(8, 3), C(11, 2), C(12, 2), C(12, 1)},
         0,
         true},
        {"the boundary now",
         {{C(12, 0), C(9, 1), C(11, 2), C(8, 3), C(9, 3), C(12, 3)}},
         {5},
         {C(7, 3), C(11, 0), C(11, 3), C(11, 1), C(12, 1), C(10, 1), C(10, 3), C(12, 2)},
         2,
         true},
        {"under two cards that stay",
         {{C(9, 0), C(10, 0), C(12, 0), C(11, 3)}, {C(11, 0), C(12, 1), C(12, 2), C(8, 3)}},
         {3, 3},
         {C(7, 3), C(12, 3), C(11, 1), C(10, 1), C(10, 3), C(9, 3)},
         0,
         false},
        {"under a card that stays",
         {{C(11, 1), C(11, 3), C(11, 2), C(7, 1), C(12, 0), C(12, 2), C(9, 1)}},
         {6},
         {C(11, 0), C(9, 3), C(10, 3), C(10, 1), C(12, 3), C(8, 1), C(12, 1)},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Position p = Make(c.columns, c.down, c.talon, c.waste, true);
        ASSERT_TRUE(p.Valid());
        EXPECT_EQ(PlainWinnable(p, c.won ? false : true, 200000), std::optional<bool>(c.won));
        EXPECT_EQ(Deadlocked(p), !c.won);
        const Result r = Solve(p);
        EXPECT_EQ(r.verdict, c.won ? Verdict::won : Verdict::lost);
        if (r.verdict == Verdict::won) {
            EXPECT_TRUE(PlainReplay(p, r.moves));
        }
        // In draw one every talon card can be had: the same cards are never lost at once.
        Position one = p;
        one.drawThree = false;
        if (!c.won) {
            EXPECT_FALSE(Deadlocked(one));
        }
    }
}

// A card with another lying on it becomes a column's top only once that one has left it: carried
// onto a host, it takes its guest along. The nine of clubs lies on the ten of hearts and can go only
// onto the ten of diamonds or home after the eight of clubs; in the lost case both lie face down
// under the jack of hearts, which can leave only for home, after the ten of hearts: nothing ever
// moves but the ten onto the jack of clubs, nine and all. A test that counted the ten a top because
// it can be moved onto a free jack would see the hearts go home. In the won case the eight lies
// under the ten instead, so carrying the ten off bares it, and after the eight and the nine have
// gone home the ten is a top on its new host.
TEST(SmallPositions, ACardCoveredByAnotherIsATopOnlyOnceThatOneLeaves) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> columns;
        std::vector<int> down;
        bool won;
    };
    const std::vector<int> kings = {C(12, 0), C(11, 3)}, kingsB = {C(12, 1), C(11, 2)};
    const std::vector<Case> cases = {
        {"the eight buried under the jack",
         {{C(11, 1), C(11, 0), C(7, 0), C(9, 3), C(10, 2)},
          {C(9, 2), C(8, 0)},
          {C(10, 0)},
          kings,
          kingsB,
          {C(12, 2)},
          {C(12, 3)}},
         {4},
         false},
        {"the eight under the ten",
         {{C(11, 1), C(11, 0), C(9, 3), C(10, 2)},
          {C(7, 0), C(9, 2), C(8, 0)},
          {C(10, 0)},
          kings,
          kingsB,
          {C(12, 2)},
          {C(12, 3)}},
         {3, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Position p = Make(c.columns, c.down, {C(10, 3), C(9, 0)}, 0, false);
        ASSERT_TRUE(p.Valid());
        // Returns from the foundations only where they could save a lost case: a win without them
        // is a win.
        EXPECT_EQ(PlainWinnable(p, !c.won, 200000), std::optional<bool>(c.won));
        EXPECT_EQ(Deadlocked(p), !c.won);
        const Result r = Solve(p);
        EXPECT_EQ(r.verdict, c.won ? Verdict::won : Verdict::lost);
        if (r.verdict == Verdict::won) {
            EXPECT_TRUE(PlainReplay(p, r.moves));
        }
    }
}

// Positions the family proof must call lost, or must not. The plain search (every legal move, cards
// coming back from home) searches the lost ones out; the won ones it confirms only where it can win
// them within its budget, and the solver's own win is replayed with the plain rules in any case.
struct FamilyCase {
    const char* what;
    std::vector<std::vector<int>> columns;
    std::vector<int> down, talon;
    bool won;
};
void ExpectFamilyVerdicts(const std::vector<FamilyCase>& cases, bool plainFindsTheWins) {
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Position p = Make(c.columns, c.down, c.talon, 0, false);
        ASSERT_TRUE(p.Valid());
        if (!c.won || plainFindsTheWins) {
            EXPECT_EQ(PlainWinnable(p, !c.won, 400000), std::optional<bool>(c.won));
        }
        EXPECT_FALSE(Deadlocked(p));
        EXPECT_EQ(FamilyLost(p), !c.won);
        const Result r = Solve(p);
        EXPECT_EQ(r.verdict, c.won ? Verdict::won : Verdict::lost);
        if (c.won) {
            EXPECT_TRUE(PlainReplay(p, r.moves)) << "the win, move by move with the plain rules";
        }
    }
}

// A card that must leave its place, whose only host can itself leave only once that card has left it
// again: the six of spades can only go home (both red sevens lie under it), which needs the four of
// spades under the five of hearts; the five can go only onto that six (the six of clubs could lie
// only on a red seven) or home, which needs the three of hearts under the six. Lost, and only the
// family test, trying each way out of the five alone, sees it. The won cases differ by one card: a
// red seven free, so the six can be carried off with the five on it; or the spades home up to the
// five, so the six can go home before the five moves (and come back for it). A family test that
// kept the host regardless would call them lost.
TEST(SmallPositions, AHostThatCannotLeaveWhileItsGuestLiesOnIt) {
    const std::vector<int> waitA = {C(12, 2), C(12, 1), C(12, 3), C(12, 0), C(11, 2), C(11, 1),
                                    C(11, 3), C(11, 0), C(10, 2), C(10, 1), C(10, 3), C(10, 0)};
    const std::vector<int> waitB = {C(9, 2), C(9, 1), C(9, 3), C(9, 0), C(8, 2), C(8, 1),
                                    C(8, 0), C(8, 3), C(7, 1), C(7, 3), C(7, 0)};
    const std::vector<int> waitC = {C(9, 2), C(9, 1), C(9, 3), C(9, 0), C(8, 2),
                                    C(8, 1), C(8, 3), C(8, 0), C(7, 1), C(7, 0)};
    const std::vector<FamilyCase> cases = {
        {"lost",
         {{C(6, 0), C(6, 1), C(2, 0), C(5, 3)}, {C(3, 3), C(3, 0), C(4, 0)}, waitA, waitB, {C(7, 2)}},
         {3, 2, 11, 10},
         {C(5, 2), C(5, 0), C(4, 3), C(6, 2), C(6, 3)},
         false},
        {"a red seven free to carry the six",
         {{C(6, 0), C(2, 0), C(5, 3)}, {C(3, 3), C(3, 0), C(4, 0)}, waitA, waitB, {C(7, 2)}},
         {2, 2, 11, 10},
         {C(5, 2), C(5, 0), C(4, 3), C(6, 2), C(6, 3), C(6, 1)},
         true},
        {"the six free to go home first",
         {{C(5, 0), C(5, 1), C(6, 0), C(6, 1), C(2, 0), C(5, 3)},
          {C(5, 2), C(3, 0), C(4, 0)},
          waitA,
          waitC,
          {C(7, 2)},
          {C(7, 3)}},
         {5, 2, 11, 9},
         {C(6, 3), C(6, 2)},
         true},
    };
    ExpectFamilyVerdicts(cases, /*plainFindsTheWins=*/false);
}

// Two cards that want the same host cannot lie on it at once. The ten of spades (alone in its column)
// and the ten of clubs (face down under the king of clubs) can each go only onto the jack of
// diamonds: the jack of hearts lies under it, the nine of spades the ten of spades needs to go home
// lies under the ten of clubs, and the nine of clubs under the jack. The king needs the column the
// ten of spades leaves, so the ten of spades goes first and must stay on the jack while the ten of
// clubs waits for it: lost, and only the family test, sending the ten of clubs to the jack alone,
// sees it. In the won case the other
// guest can leave the shared host again before the card sent there leaves its place; a test that
// kept it off the host regardless would call it lost. In the last the nine of hearts can only wait
// to go home, which needs the column the king of clubs, alone in its column, leaves when it goes
// home: a family test that forgot the king's column would call it lost.
TEST(SmallPositions, TwoGuestsCannotShareAHost) {
    const std::vector<FamilyCase> cases = {
        {"lost",
         {{C(12, 1), C(10, 3)},
          {C(9, 2)},
          {C(12, 2)},
          {C(9, 1), C(10, 2)},
          {C(11, 1), C(11, 2)},
          {C(11, 0), C(8, 2), C(9, 3), C(12, 3)},
          {C(10, 0), C(12, 0), C(8, 3), C(11, 3), C(10, 1)}},
         {1, 0, 0, 1, 1, 3, 3},
         {},
         false},
        {"the other guest can leave the host first",
         {{C(9, 3), C(11, 1), C(9, 1), C(11, 0)},
          {},
          {C(12, 1), C(10, 2), C(11, 2), C(8, 3), C(11, 3)},
          {C(12, 3)}},
         {3, 0, 4, 0},
         {C(10, 3), C(10, 0), C(9, 0), C(10, 1), C(12, 2), C(12, 0)},
         true},
        {"a king goes home and leaves its column empty",
         {{C(9, 0), C(8, 0)},
          {C(12, 0), C(5, 0)},
          {C(6, 0), C(10, 0), C(10, 1), C(9, 2)},
          {C(11, 1), C(8, 2), C(11, 2), C(12, 2), C(10, 3)},
          {C(4, 0), C(11, 0), C(10, 2)},
          {C(7, 0), C(12, 1), C(11, 3)},
          {C(12, 3)}},
         {1, 1, 3, 4, 2, 2, 0},
         {},
         true},
    };
    ExpectFamilyVerdicts(cases, /*plainFindsTheWins=*/true);
}

// The key of the position a move makes, worked out without making it, is that position's own key,
// and the touched columns' parts are theirs: along random play from real deals and in random end
// games, every move of every kind.
TEST(SmallPositions, KeyAfterAMoveIsTheKeyOfThePositionItMakes) {
    std::mt19937 rng(4242);
    std::map<MoveKind, int> checked;
    auto checkAll = [&](const Position& p) {
        std::array<uint64_t, kColumns> mix{};
        uint64_t columns = 0;
        for (int c = 0; c < kColumns; ++c) columns += mix[c] = p.ColumnMix(c);
        std::vector<Move> moves;
        for (int c = -1; c < kColumns; ++c) {  // no need, then a need on each column: more kinds of move
            Need need;
            if (c >= 0) {
                need.kind = Need::Kind::UseTop;
                need.column = static_cast<uint8_t>(c);
            }
            GenerateMoves(p, need, moves);
        }
        for (Move m : moves) {
            Position q = p;
            Apply(q, m);
            EXPECT_EQ(KeyAfter(p, mix, columns, p.RestMix(), m), q.Key());
            // The touched columns' new parts come with it.
            if (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::ColumnToHome) {
                EXPECT_EQ(m.fromMix, q.ColumnMix(m.from));
            }
            if (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::TalonToColumn ||
                m.kind == MoveKind::HomeToColumn) {
                EXPECT_EQ(m.toMix, q.ColumnMix(m.to));
            }
            ++checked[m.kind];
        }
        return moves;
    };
    ForPositionsOfRandomPlay(rng, 500, checkAll);
    for (const MoveKind kind : {MoveKind::ColumnToColumn, MoveKind::ColumnToHome, MoveKind::TalonToColumn,
                                MoveKind::TalonToHome, MoveKind::HomeToColumn})
        EXPECT_GE(checked[kind], 20) << "move kind " << static_cast<int>(kind);
}

// In draw three the same cards with a boundary whose taps come to this one have every move it has,
// and the table takes them as covering it: exactly those, for every boundary of every talon length
// of a few real deals, against taps played one by one (the cycle from 0 counted as one boundary).
// The cover is one met without a need, whatever the need asked about; the same cards met with a
// need cover nothing, other cards never; and draw one has no boundaries to cover.
TEST(SmallPositions, ABoundaryCoversExactlyTheBoundariesItsTapsReach) {
    KeySet seen;
    int covers = 0, not_ = 0;
    for (int deal = 0; deal < 4; ++deal) {
        Position p, other;
        FoundationSlots slots;
        ASSERT_TRUE(FromEngine(BoardFromDeck(DeckFromSeed(700 + deal), true), p, slots));
        ASSERT_TRUE(FromEngine(BoardFromDeck(DeckFromSeed(800 + deal), true), other, slots));
        Position one = p;
        one.drawThree = false;
        EXPECT_EQ(one.BoundariesReaching(0, p.talonLen), 0u);
        const Need need{Need::Kind::UseTop, 3, 0, static_cast<uint8_t>(p.col[3][0])};
        for (int length = 0; length <= p.talonLen; ++length) {
            auto with = [&](Position q, int waste) {
                q.talonLen = static_cast<uint8_t>(length);
                q.waste = static_cast<uint8_t>(waste);
                return q;
            };
            for (int from = 0; from <= length; ++from) {
                std::set<int> met;  // the canonical boundaries the taps come to from `from`
                for (int w = from, taps = 0; taps <= 2 * length + 2; ++taps, w = p.AfterTap(w, length))
                    met.insert(p.CanonicalWaste(w, length));
                const int fromCanon = p.CanonicalWaste(from, length);
                for (int to = 0; to <= length; ++to) {
                    const int canon = p.CanonicalWaste(to, length);
                    if (canon == fromCanon || (canon != to && canon != 0)) continue;
                    const bool expected = met.count(canon) > 0;
                    const CoverTags cover{canon, p.BoundariesReaching(canon, length)};
                    const uint64_t key = with(p, to).Key(), stored = with(p, from).Key();
                    seen.Insert(stored);
                    EXPECT_EQ(seen.ContainsTag(key, cover), expected) << length << " " << from << " " << to;
                    EXPECT_FALSE(seen.ContainsTag(with(other, to).Key(), cover));
                    seen.RemoveTag(key, cover);  // as a restart does on the path
                    EXPECT_EQ(seen.size(), expected ? 0u : 1u);
                    seen.Remove(stored);
                    seen.Insert(KeySet::Tagged(stored, need.Key()));
                    EXPECT_FALSE(seen.ContainsTag(key, cover));
                    seen.Remove(KeySet::Tagged(stored, need.Key()));
                    ++(expected ? covers : not_);
                }
            }
        }
    }
    EXPECT_GE(covers, 500);
    EXPECT_GE(not_, 500);
}

// Found in random play from real deals: won only through the same cards with a boundary off the
// cycle, after the search has met them on the cycle (searched out, lost there). Counting either
// boundary as covering the other, not only the one whose taps reach the other, calls it lost.
TEST(SmallPositions, ABoundaryTheTapsLeaveForGoodIsNotCoveredByTheCycle) {
    const Position p = Make({{C(10, 3), C(9, 0), C(8, 2)},
                             {C(5, 0)},
                             {C(10, 1), C(8, 1), C(7, 2), C(6, 0), C(5, 2), C(4, 1)},
                             {C(12, 1), C(11, 3), C(10, 0), C(9, 3), C(8, 0)},
                             {C(3, 2), C(7, 1), C(0, 1), C(1, 1), C(2, 0)},
                             {C(11, 2), C(9, 2), C(7, 3), C(5, 1), C(2, 1), C(1, 3)},
                             {C(12, 2), C(12, 0), C(11, 1), C(6, 3), C(3, 3), C(0, 3), C(5, 3), C(4, 0)}},
                            {0, 0, 1, 0, 4, 4, 6},
                            {C(2, 2), C(12, 3), C(2, 3), C(4, 2), C(3, 0), C(7, 0), C(1, 0), C(4, 3), C(8, 3),
                             C(11, 0), C(3, 1), C(6, 2), C(9, 1), C(6, 1), C(10, 2)},
                            10, true);
    ASSERT_TRUE(p.Valid());
    for (const uint64_t unit : {uint64_t{20000}, uint64_t{3}}) {
        Limits limits;
        limits.restartUnit = unit;
        const Result r = Solve(p, limits);
        ASSERT_EQ(r.verdict, Verdict::won) << "restarting every " << unit;
        EXPECT_TRUE(PlainReplay(p, r.moves));
    }
}

// With a column's top to be used, the moves offered are exactly the free position's moves that
// take from that column or put a card on it; with a card just back from its foundation, those that
// put a card on it or bring its suit's next card back (the need's moves are looked for by a shorter
// way): along random play from real deals and in random end games, a need on every column.
TEST(SmallPositions, ANeedOffersExactlyTheMovesThatMeetIt) {
    std::mt19937 rng(777);
    auto id = [](const Move& m) {
        return std::tuple(static_cast<int>(m.kind), m.from, m.index, m.to, m.taps, m.wasteAt);
    };
    int compared = 0, talonMoves = 0, returns = 0, kings = 0;
    auto check = [&](const Position& p) {
        std::vector<Move> all;
        if (GenerateMoves(p, Need{}, all)) return all;  // a safe move home given alone
        // A top to be used: moves from the column or onto it. A card just back from its foundation
        // (taken here as the column's top): moves onto it, or its suit's next card back anywhere.
        for (const Need::Kind kind : {Need::Kind::UseTop, Need::Kind::OntoReturned})
            for (int c = 0; c < kColumns; ++c) {
                if (kind == Need::Kind::OntoReturned && p.len[c] == 0) continue;
                Need need;
                need.kind = kind;
                need.column = static_cast<uint8_t>(c);
                need.suit = static_cast<uint8_t>(p.len[c] ? Suit(p.Top(c)) : 0);
                std::vector<Move> got;
                GenerateMoves(p, need, got);
                std::multiset<decltype(id(Move{}))> want, have;
                for (const Move& m : all) {
                    const bool from =
                        (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::ColumnToHome) &&
                        m.from == c;
                    const bool onto =
                        m.kind != MoveKind::ColumnToHome && m.kind != MoveKind::TalonToHome && m.to == c;
                    const bool chain = m.kind == MoveKind::HomeToColumn && m.from == need.suit;
                    if (kind == Need::Kind::UseTop ? from || onto : onto || chain) want.insert(id(m));
                }
                for (const Move& m : got) {
                    have.insert(id(m));
                    talonMoves += m.kind == MoveKind::TalonToColumn;
                    returns += kind == Need::Kind::OntoReturned && m.kind == MoveKind::HomeToColumn;
                }
                EXPECT_EQ(have, want) << "need on column " << c << " of kind " << static_cast<int>(kind);
                ++compared;
            }
        // A column just emptied: the kings that could go into it, which without a need are offered
        // the first empty column.
        for (int c = 0; c < kColumns; ++c) {
            if (p.len[c] != 0) continue;
            Need need;
            need.kind = Need::Kind::King;
            need.column = static_cast<uint8_t>(c);
            std::vector<Move> got;
            GenerateMoves(p, need, got);
            std::multiset<decltype(id(Move{}))> want, have;
            for (const Move& m : all)
                if (m.kind != MoveKind::ColumnToHome && m.kind != MoveKind::TalonToHome && m.to == c &&
                    Rank(MovedCard(p, m)) == 12)
                    want.insert(id(m));
            for (const Move& m : got) have.insert(id(m));
            kings += static_cast<int>(have.size());
            EXPECT_EQ(have, want) << "a king's need on column " << c;
            break;
        }
        return all;
    };
    ForPositionsOfRandomPlay(rng, 900, check);
    EXPECT_GE(compared, 1000);
    EXPECT_GE(talonMoves, 50) << "talon cards put on the column with the need";
    EXPECT_GE(returns, 50) << "cards back from their foundations with a card just returned";
    EXPECT_GE(kings, 20) << "kings into a column just emptied";
}

// A move that takes back the run the move before it put on another column is left out of the
// search: among moves between columns following one, it is exactly the one whose position is the
// one before both (a run moved on onto its host's twin, or back onto a card the first move turned
// up, is kept), along random play from real deals and in random end games.
TEST(SmallPositions, AMoveUndoingTheOneBeforeMakesThePositionAgain) {
    std::mt19937 rng(99);
    int pairs = 0, undone = 0;
    auto check = [&](const Position& p) {
        std::vector<Move> first;
        GenerateMoves(p, Need{}, first);
        for (const Move& via : first) {
            Position q = p;
            Apply(q, via);
            std::vector<Move> second;
            GenerateMoves(q, NeedAfter(p, via), second);
            for (const Move& m : second) {
                Position r = q;
                Apply(r, m);
                // A card sent home and brought back makes it again too; the table's tag for a card
                // sent home at once sees to that one.
                const bool again = Exact(r) == Exact(p) && via.kind == MoveKind::ColumnToColumn;
                EXPECT_EQ(Undoes(p, via, m), again);
                ++pairs;
                undone += again;
            }
        }
        return first;
    };
    ForPositionsOfRandomPlay(rng, 700, check);
    EXPECT_GE(pairs, 2000);
    EXPECT_GE(undone, 100);
}

// The position is won, though only by a detour through a move and its undoing: the nine of spades
// leaves its column empty, whose need takes a king, so the king of clubs comes back from its
// foundation into it, takes the run of the queen of diamonds and gives it back, and goes home again,
// after which the ten of spades can come from the stock. Leaving out every move that undoes the one
// before (not only where the table would turn it away) calls it lost.
TEST(SmallPositions, ADetourThroughAnUndoneMoveIsKept) {
    const Position p = Make({{C(8, 0)},
                             {},
                             {C(6, 0)},
                             {C(5, 0), C(7, 0)},
                             {C(12, 3), C(11, 0)},
                             {C(12, 0), C(11, 3), C(10, 0)},
                             {C(12, 1)}},
                            {0, 0, 0, 1}, {C(9, 0)}, 0, false);
    ASSERT_TRUE(p.Valid());
    for (const uint64_t unit : {uint64_t{0}, uint64_t{3}}) {
        Limits limits;
        limits.restartUnit = unit;
        const Result r = Solve(p, limits);
        ASSERT_EQ(r.verdict, Verdict::won) << "restart unit " << unit;
        EXPECT_TRUE(PlainReplay(p, r.moves));
    }
}

// The top card of a column goes home at once when it lies on a face-up card, even where it is still
// wanted on the column: here the jack on the other column can only leave onto that queen, and must
// leave to free the ten under it. The solver wins by taking the queen back from its foundation.
TEST(SmallPositions, ACardSentHomeAtOnceComesBackWhenItIsWanted) {
    const int queen = C(11, 0), jack = C(10, 2), ten = C(9, 2);
    const std::vector<std::vector<int>> columns = {
        {C(12, 2), queen},                // the queen on its king, both face up
        {C(12, 0), C(11, 1), ten, jack},  // the jack over the ten it needs, the other queen under them
        {C(12, 1), C(11, 2)},
    };
    for (const bool drawThree : {false, true}) {
        const Position p = Make(columns, {0, 3, 0}, {}, 0, drawThree);
        ASSERT_TRUE(p.Valid());
        ASSERT_TRUE(HomeAndBack(p, 0));
        EXPECT_EQ(PlainWinnable(p, false), std::optional<bool>(true)) << "the jack onto the queen at once";
        const Result r = Solve(p);
        ASSERT_EQ(r.verdict, Verdict::won);
        EXPECT_TRUE(PlainReplay(p, r.moves));
        const bool returned = std::any_of(r.moves.begin(), r.moves.end(),
                                          [](const Move& m) { return m.kind == MoveKind::HomeToColumn; });
        EXPECT_TRUE(returned) << "the queen went home first and had to come back";
    }
}

// The same where the card must come back to the very place it left: the king of hearts stands alone
// and goes home at once, and the only way on is the queen of clubs onto it (turning up the ten of
// clubs). Its return makes the position before again, with a need: a search that counted that as
// met would never put the queen there, and would call the position lost.
TEST(SmallPositions, ACardSentHomeAtOnceComesBackToWhereItWas) {
    const Position p = Make({{C(7, 1), C(10, 2)},
                             {C(9, 1), C(12, 1), C(9, 2), C(9, 3), C(11, 3)},
                             {C(11, 1), C(11, 2), C(10, 1)},
                             {C(12, 3)},
                             {C(12, 2)},
                             {C(12, 0)}},
                            {1, 4, 1, 0, 0, 0}, {C(10, 3), C(8, 1)}, 0, false);
    ASSERT_TRUE(p.Valid());
    ASSERT_TRUE(HomeAndBack(p, 5));
    EXPECT_EQ(PlainWinnable(p, false), std::optional<bool>(true));
    const Result r = Solve(p);
    ASSERT_EQ(r.verdict, Verdict::won);
    EXPECT_TRUE(PlainReplay(p, r.moves));
}

}  // namespace

namespace {
using namespace solver;

TEST(FromEngine, TakesAWholeBoardAndRefusesABrokenOne) {
    EngineBoard deal = BoardFromDeck(DeckFromSeed(7), true);
    Position p;
    FoundationSlots slots;
    ASSERT_TRUE(FromEngine(deal, p, slots));
    EXPECT_EQ(slots, (FoundationSlots{-1, -1, -1, -1}));
    EXPECT_EQ(p.talonLen, 24);
    EXPECT_EQ(p.waste, 0);
    EXPECT_EQ(p.talon[0], deal.stock.back()) << "the stock's top is drawn first";
    // Two draws of three into the waste: the row is unchanged, the boundary at 6.
    EngineBoard drawn = deal;
    for (int i = 0; i < 6; ++i) {
        drawn.waste.push_back(drawn.stock.back());
        drawn.stock.pop_back();
    }
    Position q;
    ASSERT_TRUE(FromEngine(drawn, q, slots));
    EXPECT_EQ(q.waste, 6);
    EXPECT_TRUE(std::equal(p.talon.begin(), p.talon.end(), q.talon.begin()));

    struct Case {
        const char* what;
        std::function<void(EngineBoard&)> spoil;
    };
    const std::vector<Case> broken = {
        {"a card twice", [](EngineBoard& b) { b.stock[0] = b.stock[1]; }},
        {"a card missing", [](EngineBoard& b) { b.stock.pop_back(); }},
        {"a card out of range", [](EngineBoard& b) { b.stock[0] = 52; }},
        {"more face-down cards than the column holds", [](EngineBoard& b) { b.cardFlip[2] = 4; }},
        {"a face-up part that is no run",
         [](EngineBoard& b) {
             b.cardFlip[6] = 5;  // the two top cards of column 6 face up, in whatever order they lie
         }},
        {"a foundation not built from its ace",
         [](EngineBoard& b) {
             auto& col = b.collums[0];
             b.collums[7] = {col.back()};
             col.pop_back();
         }},
    };
    for (const Case& c : broken) {
        EngineBoard b = deal;
        c.spoil(b);
        Position out;
        EXPECT_FALSE(FromEngine(b, out, slots)) << c.what;
    }
}

}  // namespace
