// Win, loss and auto-win detection on the model.
#include "BoardFixture.h"
#include "engine/ProgressSearch.h"

namespace engine_test {
namespace {

using EndOfGame = BoardTest;

// The two red queens could still go onto the black kings, yet the first two cases expect a loss:
// emptying a column that hides nothing frees no card. A legal move on the board is therefore not
// enough to rule a loss out.
TEST_F(EndOfGame, LossNeedsAnEmptyStockAndNoPlayableWasteCard) {
    // Foundation 7 holds the ace and two of suit 0; column 0 a black six.
    SetBoard({{C(5, kBlackA)},
              {C(12, 0)},
              {C(12, 1)},
              {C(12, 2)},
              {C(12, 3)},
              {C(11, 0)},
              {C(11, 1)},
              {C(0, kRedA), C(1, kRedA)}});
    // The red ten needs a black jack and the black four a red five, and no place offers either.
    // The three continues foundation 7 after its two, and the red five goes onto the black six of
    // column 0.
    const int stuck1 = C(9, kRedB), stuck2 = C(3, kBlackB), three = C(2, kRedA), redFive = C(4, kRedB);
    struct Case {
        const char* what;
        std::vector<int> waste, stock;
        bool lost;
    } cases[] = {
        {"nothing fits and the stock is empty", {stuck1, stuck2}, {}, true},
        {"nothing at all left to turn", {}, {}, true},
        {"a card deep in the waste fits a foundation", {three, stuck1, stuck2}, {}, false},
        {"a card fits a column", {stuck1, redFive}, {}, false},
        {"cards left in the stock", {stuck1}, {C(6, 2)}, false},
        {"cards in the stock, nothing in the waste", {}, {C(6, 2)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(compute->CheckLose(c.waste, c.stock), c.lost) << c.what;
    // The overload without arguments reads the view's lists: one stuck card in the waste and a
    // stock left empty.
    view.waste = {stuck1};
    EXPECT_TRUE(compute->CheckLose()) << "the table's own lists are judged";
    // The pointer is a static member, not part of this one object, so it is cleared only after the
    // checks that read the view through it.
    Compute::m_Table = nullptr;
    EXPECT_FALSE(compute->CheckLose()) << "without a table there is no stock to judge";
}

TEST_F(EndOfGame, NoLossWhileMovesTheHintsDoNotSuggestCanStillOpenTheWay) {
    // Stock and waste empty; no hint exists on any of these boards.
    std::vector<int> hidden15;
    // Thirteen cards of one suit plus a king and a queen make the 15 face-down cards that the
    // first case passes as its flip count.
    for (int r = 0; r < 13; ++r) hidden15.push_back(C(r, kRedB));
    hidden15.push_back(C(12, kRedA));
    hidden15.push_back(C(11, kRedA));
    std::vector<int> column2 = hidden15, blackHome, redHome;
    column2.push_back(C(8, kBlackA));
    column2.push_back(C(7, kRedA));
    // Ranks 0 to 7 are the ace to the eight, so this foundation takes the black nine of column 2
    // next, once the red eight is off it.
    for (int r = 0; r < 8; ++r) blackHome.push_back(C(r, kBlackA));
    for (int r = 0; r < 8; ++r) redHome.push_back(C(r, kRedA));
    // The first two boards need two moves in a row before a hidden card turns, and the first move
    // alone gains nothing. In the second, the red eight comes down onto the black nine, then the
    // black seven goes onto it and uncovers the black six.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> places;
        std::vector<int> flip, waste;
        bool lost;
    } cases[] = {
        {"the red 8 onto the other black 9, the 9 home, a hidden card turns up",
         {{}, {C(8, kBlackB)}, column2, {}, {}, {}, {}, blackHome},
         {0, 0, 15},
         {},
         false},
        {"the red 8 back off its foundation takes the black 7 off a hidden card",
         {{C(5, kBlackB), C(6, kBlackA)}, {C(8, kBlackB)}, {}, {}, {}, {}, {}, redHome},
         {1},
         {},
         false},
        {"a red 8 can only shuttle between two black 9s lying on face-up cards",
         {{C(0, kBlackB), C(9, kRedA), C(8, kBlackA), C(7, kRedB)},
          {C(1, kBlackA), C(9, kRedB), C(8, kBlackB)}},
         {1, 1},
         {C(4, kRedA)},
         true},
        {"nothing moves at all",
         {{C(0, kBlackB), C(4, kRedA)}, {C(1, kBlackA), C(4, kRedB)}},
         {1, 1},
         {},
         true},
    };
    for (const Case& c : cases) {
        SetBoard(c.places, c.flip);
        compute->SearchHint(c.waste);
        // An empty hint list is the precondition of these cases: with a hint present, the verdict
        // below would not show that the check looks further than the hints do.
        ASSERT_TRUE(compute->m_Hint.empty()) << c.what << ": the hint search finds nothing here";
        EXPECT_EQ(compute->CheckLose(c.waste, {}), c.lost) << c.what;
    }
}

// This board has two reachable positions, the red eight on one black nine or on the other, and
// neither turns a card. The full search can exhaust them and answer false. Cut off by a limit of
// 1, it has proved nothing and has to answer true, because a false here would end a game that may
// still be open.
TEST_F(EndOfGame, ASearchCutShortNeverDeclaresALoss) {
    SetBoard({{C(0, kBlackB), C(9, kRedA), C(8, kBlackA), C(7, kRedB)},
              {C(1, kBlackA), C(9, kRedB), C(8, kBlackB)}},
             {1, 1});
    EXPECT_FALSE(ProgressSearch::CanProgress(compute->Collums, compute->CardFlip, {}));
    EXPECT_TRUE(ProgressSearch::CanProgress(compute->Collums, compute->CardFlip, {}, 1));
}

// What counts is whether the board has changed since the last declaration, not whether a position
// was declared before. Both positions of the red eight are lost, so one tap gives a second lost
// position to ask about.
TEST_F(EndOfGame, ALostPositionIsDeclaredOnce) {
    const int redEight = C(7, kRedB);
    const std::vector<std::vector<int>> board = {{C(0, kBlackB), C(9, kRedA), C(8, kBlackA), redEight},
                                                 {C(1, kBlackA), C(9, kRedB), C(8, kBlackB)}};
    SetBoard(board, {1, 1});
    EXPECT_TRUE(compute->CheckNewLose());
    EXPECT_FALSE(compute->CheckNewLose()) << "asked again at the same position";
    EXPECT_TRUE(compute->CheckLose()) << "the condition itself still holds";
    Tap(0, 3, redEight);
    // If the tap had been refused, the board would be unchanged and the next expectation would
    // fail for the wrong reason.
    ASSERT_EQ(compute->Collums[1].back(), redEight);
    EXPECT_TRUE(compute->CheckNewLose()) << "a new position";
    compute->Undo();
    EXPECT_TRUE(compute->CheckNewLose()) << "back to the first one: it changed in between";
    compute->Reset();
    SetBoard(board, {1, 1});
    EXPECT_TRUE(compute->CheckNewLose()) << "a new deal";
}

// CardFlip counts the face-down cards from the bottom of a column, so here the red five lies
// hidden under the black four. The card lists stay as they are; changing the count from 1 to 0 is
// enough to turn the answer.
TEST_F(EndOfGame, AutoWinIsOfferedOnlyWhenNothingIsFaceDown) {
    SetBoard({{C(3, 0)}, {C(4, 1), C(3, 2)}}, {0, 1});
    EXPECT_FALSE(compute->ChecAutokWin());
    compute->CardFlip[1] = 0;
    EXPECT_TRUE(compute->ChecAutokWin());
}

// The numbers are plain card codes. Empty columns add nothing, and card 0 is left out because
// place 7 is a foundation.
TEST_F(EndOfGame, TableauCardsForTheAutoWinRunColumnByColumnBottomUp) {
    SetBoard({{1, 2}, {}, {30}, {}, {}, {}, {40, 41, 42}, {0}});
    EXPECT_EQ(compute->GetListCardAutoWin(), (std::vector<int>{1, 2, 30, 40, 41, 42}));
}

// A foundation with cards reports the suit it holds, and the empty ones share out the missing
// suits in rising order. With suits 2 and 0 on the first and third, 1 and 3 are missing, which
// gives 2, 1, 0, 3.
TEST_F(EndOfGame, FoundationSuitsGiveEmptyFoundationsTheSuitsStillMissing) {
    struct Case {
        std::vector<std::vector<int>> foundations;
        std::vector<int> want;
    } cases[] = {
        {{{C(0, 2)}, {C(0, 0), C(1, 0)}, {C(0, 3)}, {C(0, 1)}}, {2, 0, 3, 1}},
        {{{}, {}, {}, {}}, {0, 1, 2, 3}},
        {{{C(0, 2)}, {}, {C(0, 0)}, {}}, {2, 1, 0, 3}},
        {{{}, {C(0, 3)}, {}, {C(0, 1)}}, {0, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        for (auto& list : compute->Collums) list.clear();
        for (int k = 0; k < 4; ++k) compute->Collums[7 + k] = c.foundations[k];
        EXPECT_EQ(compute->GetListAttributeDesCollum(), c.want);
    }
}

TEST_F(EndOfGame, TheLastCardOntoAFoundationCompletesTheGame) {
    // 51 cards home; the king of suit 3 waits on column 0.
    std::vector<int> f[4];
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            if (!(s == 3 && r == 12)) f[s].push_back(C(r, s));
    // The king could also go to one of the empty columns 1 to 6. It goes home because the target
    // search lists foundations before columns.
    SetBoard({{C(12, 3)}, {}, {}, {}, {}, {}, {}, f[0], f[1], f[2], f[3]});
    Tap(0, 0, C(12, 3));
    size_t total = 0;
    for (int k = 7; k < 11; ++k) total += compute->Collums[k].size();
    EXPECT_EQ(total, 52u);
    EXPECT_EQ(compute->Collums[10].back(), C(12, 3));
    EXPECT_EQ(play.wins, 1) << "the win is reported once, after the move";
    EXPECT_EQ(play.moves, 1);
    EXPECT_EQ(view.blockAllCards, 1);
}

}  // namespace
}  // namespace engine_test
