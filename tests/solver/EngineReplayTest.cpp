// Won solutions of real deals replayed through the board model itself: every card move is a press,
// a drag over the target place and a release handled by Compute, every stock tap follows the
// stock's rules (draw one, or three while three are left, else one; an empty stock takes the waste
// back, the first drawn card on top). The deal ends with the win reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/BoardFixture.h"
#include "solver/Deal.h"
#include "solver/Solver.h"
#include "solver/Steps.h"

namespace {
using namespace solver;

// The table's part of a waste card's move: it leaves the waste list when the model takes it.
struct ReplayView : engine_test::FakeBoardView {
    void Handle_OnCardEndDrag(plat::Vec3 at, int collum, int index, int cardflip, int value) override {
        FakeBoardView::Handle_OnCardEndDrag(at, collum, index, cardflip, value);
        if (value >= 0 && !waste.empty() && waste.back() == value) waste.pop_back();
    }
};

void TapStock(std::vector<int>& stock, std::vector<int>& waste, bool drawThree) {
    if (stock.empty()) {
        stock.assign(waste.rbegin(), waste.rend());
        waste.clear();
        return;
    }
    const int n = drawThree && stock.size() >= 3 ? 3 : 1;
    for (int i = 0; i < n; ++i) {
        waste.push_back(stock.back());
        stock.pop_back();
    }
}

class EngineReplay : public engine_test::BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        Compute::m_Table = &replay;
    }

    // Returns false when the deal is not won within the budget (nothing to replay).
    bool Replay(uint64_t seed, bool drawThree) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (drawThree ? " draw three" : " draw one"));
        const EngineBoard board = BoardFromDeck(DeckFromSeed(seed), drawThree);
        Position start;
        FoundationSlots slots;
        EXPECT_TRUE(FromEngine(board, start, slots));
        Limits limits;
        limits.maxSeconds = 0;  // the node budget alone: the same answer on any machine
        limits.maxNodes = 200'000;
        const Result r = Solve(start, limits);
        if (r.verdict != Verdict::won) return false;

        compute->Reset();
        compute->Collums = board.collums;
        compute->CardFlip = board.cardFlip;
        compute->UpdateAllCollum();
        replay.stock = board.stock;
        replay.waste.clear();
        const int winsBefore = play.wins;
        const std::vector<Step> steps = ToSteps(start, slots, r.moves);
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": " + StepText(s));
            if (s.kind == Step::Kind::Tap) {
                TapStock(replay.stock, replay.waste, drawThree);
                continue;
            }
            if (s.from > GameData::TOTAL_COLLUM) {
                EXPECT_FALSE(replay.waste.empty());
                if (replay.waste.empty() || replay.waste.back() != s.value) return true;
            } else if (s.index >= static_cast<int>(compute->Collums[s.from].size()) ||
                       compute->Collums[s.from][s.index] != s.value) {
                ADD_FAILURE() << "the card is not where the step takes it from";
                return true;
            }
            const size_t landings = replay.landings.size();
            const plat::Vec2 place = compute->PosCollums[s.to];
            // Inside the target's zone alone: below a column's first card, above a foundation.
            const plat::Vec2 over = s.to < GameData::NUMBER_COLLUM
                                        ? plat::Vec2{place.x, place.y - GameData::CARD_HEIGHT}
                                        : plat::Vec2{place.x, place.y + GameData::CARD_HEIGHT * 0.5f};
            compute->HandleOnTouch(s.from, s.index, s.value, over);
            compute->HandleOnDrag(over, s.from, s.index);
            compute->HandleEndDrag(s.from, s.index, s.value, over);
            if (replay.landings.size() != landings + 1 || replay.landings.back().collum != s.to) {
                ADD_FAILURE() << "the model refused the move";
                return true;
            }
        }
        int home = 0;
        for (int f = GameData::NUMBER_COLLUM; f < GameData::TOTAL_COLLUM; ++f)
            home += static_cast<int>(compute->Collums[f].size());
        EXPECT_EQ(home, GameData::NUMBER_CARD);
        EXPECT_EQ(play.wins, winsBefore + 1) << "the model reported the win once";
        return true;
    }

    ReplayView replay;
};

TEST_F(EngineReplay, WonSolutionsWinInBothDrawModes) {
    for (bool drawThree : {false, true}) {
        int replayed = 0;
        for (uint64_t seed = 1; seed <= 12; ++seed) replayed += Replay(seed, drawThree) ? 1 : 0;
        EXPECT_GE(replayed, 6) << "most of these deals are won";
    }
}

}  // namespace
