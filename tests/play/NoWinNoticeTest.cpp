// The solver's check of the position after every settled change, in the whole game: a deal that
// cannot be won shows the notice once per position, its Undo takes it away, a dismissal keeps it away
// for the moves that follow, and a deal that can be won shows nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "solver/Deal.h"
#include "solver/Solver.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

namespace {

constexpr double kFirstDealSeconds = 8.0;
constexpr double kSettleSeconds = 0.45;

bool HasPopup(const nlohmann::json& g, const std::string& name) {
    for (auto& p : g["popups"])
        if (p == name) return true;
    return false;
}

// Frames, with real time for the worker between them, until the check of the position on the table
// has answered.
nlohmann::json Answer(GameFixture& f) {
    for (int i = 0; i < 4000; ++i) {
        nlohmann::json g = f.Game();
        if (!g["winCheck"]["pending"].get<bool>()) return g;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        f.Frames(1);
    }
    ADD_FAILURE() << "the check never answered";
    return f.Game();
}

// The first seed from `from` whose deal the solver decides as `want` on a node budget alone.
uint64_t SeedOf(solver::Verdict want, uint64_t from) {
    for (uint64_t seed = from; seed < from + 400; ++seed) {
        solver::Position p;
        solver::FoundationSlots slots;
        if (!solver::FromEngine(solver::BoardFromDeck(solver::DeckFromSeed(seed), false), p, slots)) continue;
        solver::Limits l;
        l.maxSeconds = 0;
        l.maxNodes = 200'000;
        if (solver::Solve(p, l).verdict == want) return seed;
    }
    return 0;
}

void DrawOnce(GameFixture& f) {
    const auto g = f.Game();
    const size_t stock = g["stock"].size();
    f.TapStock(g);
    f.Wait(kSettleSeconds);
    ASSERT_EQ(f.Game()["stock"].size(), stock - 1) << "a card was drawn";
}

// Taps the top cards of the columns until one moves (a tap sends a card where it fits): its value, or
// -1 when none moves.
int MoveOne(GameFixture& f, int only = -1) {
    for (int col = 0; col < GameData::NUMBER_COLLUM; ++col) {
        const auto g = f.Game();
        if (g["collums"][col].empty()) continue;
        const int card = g["collums"][col].back().get<int>();
        if (only >= 0 && card != only) continue;
        const size_t history = g["undo"].size();
        f.TapCard(g, card);
        f.Wait(kSettleSeconds);
        if (f.Game()["undo"].size() > history) return card;
    }
    return -1;
}

// A lost deal of the first seeds, dealt and answered: the notice is up.
struct LostDeal {
    GameFixture f{SeedOf(solver::Verdict::lost, 1), GameData::eModeDraw::OneCard};
    nlohmann::json g;
    LostDeal() {
        f.Wait(kFirstDealSeconds);
        g = Answer(f);
    }
};

TEST(NoWinNotice, ShownOncePerPositionAndTakenAwayByItsUndo) {
    LostDeal d;
    GameFixture& f = d.f;
    auto g = d.g;
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    ASSERT_TRUE(HasPopup(g, "NoWinNotice")) << "the dealt position is lost";
    for (const char* b : {"NoWinUndo", "NoWinNewGame", "DismissNoWin"})
        EXPECT_TRUE(g["buttons"].contains(b)) << b;
    EXPECT_FALSE(HasPopup(g, "LosePopUp")) << "the lose popup is the hint's alone";

    // A move: a new position, lost as well, with a notice of its own.
    const int card = MoveOne(f);
    ASSERT_GE(card, 0) << "some card moves";
    g = Answer(f);
    ASSERT_TRUE(HasPopup(g, "NoWinNotice"));

    // The notice's Undo: gone at once, and back at a position whose notice was shown.
    f.TapButton(g, "NoWinUndo");
    EXPECT_FALSE(HasPopup(f.Game(), "NoWinNotice"));
    f.Wait(kSettleSeconds);
    g = Answer(f);
    EXPECT_TRUE(g["undo"].empty()) << "the move was undone";
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice")) << "once per position";
    // The same move again: that position had its notice too.
    ASSERT_EQ(MoveOne(f, card), card);
    g = Answer(f);
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice"));
}

TEST(NoWinNotice, DismissedItStaysAwayForTheMovesThatFollow) {
    LostDeal d;
    GameFixture& f = d.f;
    ASSERT_TRUE(HasPopup(d.g, "NoWinNotice"));
    f.TapButton(d.g, "DismissNoWin");
    f.Wait(1.0);
    EXPECT_FALSE(HasPopup(f.Game(), "NoWinNotice"));

    ASSERT_GE(MoveOne(f), 0) << "some card moves";
    auto g = Answer(f);
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice"));
    f.TapButton(g, "Undo");
    f.Wait(kSettleSeconds);
    DrawOnce(f);
    g = Answer(f);
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice"));
    EXPECT_FALSE(HasPopup(g, "LosePopUp"));
}

TEST(NoWinNotice, NewGameButtonDealsAfresh) {
    LostDeal d;
    ASSERT_TRUE(HasPopup(d.g, "NoWinNotice"));
    d.f.TapButton(d.g, "NoWinNewGame");
    EXPECT_FALSE(HasPopup(d.f.Game(), "NoWinNotice"));
    d.f.Wait(3.0);
    EXPECT_NE(d.f.Game()["collums"], d.g["collums"]) << "a new deal was laid";
}

TEST(NoWinNotice, WinnableDealShowsNothing) {
    const uint64_t seed = SeedOf(solver::Verdict::won, 1);
    ASSERT_NE(seed, 0u);
    GameFixture f(seed, GameData::eModeDraw::OneCard);
    f.Wait(kFirstDealSeconds);
    auto g = Answer(f);
    EXPECT_EQ(g["winCheck"]["verdict"], "won");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice"));
    DrawOnce(f);
    g = Answer(f);
    EXPECT_NE(g["winCheck"]["verdict"], "lost");
    EXPECT_FALSE(HasPopup(g, "NoWinNotice"));
}

}  // namespace

namespace {

TEST(NoWinNotice, AnUndoToBeforeTheDismissalLetsNewPositionsShowItAgain) {
    LostDeal d;
    GameFixture& f = d.f;
    ASSERT_TRUE(HasPopup(d.g, "NoWinNotice"));
    const int first = MoveOne(f);
    ASSERT_GE(first, 0) << "some card moves";
    auto g = Answer(f);
    ASSERT_TRUE(HasPopup(g, "NoWinNotice"));
    f.TapButton(g, "DismissNoWin");
    f.Wait(kSettleSeconds);
    f.TapButton(f.Game(), "Undo");
    f.Wait(kSettleSeconds);
    g = Answer(f);
    ASSERT_TRUE(g["undo"].empty()) << "back before the dismissal";
    EXPECT_FALSE(HasPopup(g, "NoWinNotice")) << "this position had its notice already";

    // Another move than the first leads to a position not seen yet: the dismissal no longer holds.
    int other = -1;
    for (int col = 0; col < GameData::NUMBER_COLLUM && other < 0; ++col) {
        const auto now = f.Game();
        if (now["collums"][col].empty()) continue;
        const int card = now["collums"][col].back().get<int>();
        if (card != first) other = MoveOne(f, card);
    }
    ASSERT_GE(other, 0) << "the deal has a second move";
    g = Answer(f);
    EXPECT_EQ(g["winCheck"]["verdict"], "lost");
    EXPECT_TRUE(HasPopup(g, "NoWinNotice"));
}

}  // namespace
