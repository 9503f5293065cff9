// The undo history on the model: records of each kind of move and the exact return to the board before.
#include <algorithm>
#include <random>

#include "BoardFixture.h"
#include "engine/CardControl.h"
#include "platform/Random.h"

namespace engine_test {
namespace {

using UndoModel = BoardTest;

// The face-down counts belong to the comparison: two boards can hold the same cards in the same
// places and still differ in how many are hidden.
struct Snapshot {
    CollumLists collums;
    FaceDownCounts flip;
    bool operator==(const Snapshot&) const = default;
};
// Returns copies, so a snapshot keeps its values while the model plays on.
Snapshot Take(const Compute& c) {
    return {c.Collums, c.CardFlip};
}

TEST_F(UndoModel, EachKindOfMoveComesBackExactly) {
    // A move is recorded as a flip only when it bares a face-down card. In the last case one card
    // is hidden in column 1, but the black seven leaves the red eight on top, so nothing turns. A
    // foundation has no face-down cards, so the third case has no flip either.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> board;
        std::vector<int> flip;
        int collum, index;
        plat::Vec2 dragTo;  // (0, 0): a tap
        bool isFlip;
    } cases[] = {
        {"a run that uncovers a face-down card",
         {{}, {}, {C(4, 3), C(2, 2), C(8, kRedA), C(7, kBlackB)}, {}, {}, {C(9, kBlackA)}},
         {0, 0, 2},
         2,
         2,
         {3.0f, 5.232f},
         true},
        {"the last face-up card of a column onto a foundation",
         {{}, {C(5, 2), C(0, kRedB)}},
         {0, 1},
         1,
         1,
         {0, 0},
         true},
        {"a card from a foundation back to a column",
         {{C(2, kBlackA)}, {}, {}, {}, {}, {}, {}, {C(0, kRedA), C(1, kRedA)}},
         {},
         7,
         1,
         {0, 0},
         false},
        {"a card that leaves a face-up card behind",
         {{C(7, 2)}, {C(3, 2), C(7, kRedA), C(6, kBlackA)}, {C(7, kRedB)}},
         {0, 1},
         1,
         2,
         {0, 0},
         false},
    };
    for (const Case& c : cases) {
        SetBoard(c.board, c.flip);
        // Starts the case with an empty history, so the single record expected below belongs to
        // this move.
        compute->m_Undo.clear();
        const Snapshot before = Take(*compute);
        const int value = compute->Collums[c.collum][c.index];
        if (c.dragTo == plat::Vec2{0, 0})
            Tap(c.collum, c.index, value);
        else
            Drag(c.collum, c.index, value, c.dragTo);
        ASSERT_EQ(compute->m_Undo.size(), 1u) << c.what;
        EXPECT_EQ(compute->m_Undo[0].IsFlip, c.isFlip) << c.what;
        // A move that changed nothing would let the comparison after the undo pass without testing
        // it.
        ASSERT_NE(Take(*compute), before) << c.what;
        compute->Undo();
        EXPECT_EQ(Take(*compute), before) << c.what;
        EXPECT_TRUE(compute->m_Undo.empty()) << c.what;
    }
}

// The two routes resolve their target differently, by the first legal place for a tap and by the
// pointer for a drag. Undo must not be able to tell them apart.
TEST_F(UndoModel, TapAndDragLeaveTheSameRecord) {
    const std::vector<int> col{C(5, 3), C(8, kRedA)};
    SetBoard({{}, col, {}, {C(9, kBlackA)}}, {0, 1});
    Tap(1, 1, C(8, kRedA));
    // Copied out because the board is set up again and a second move is recorded before the two
    // are compared.
    const ::Undo tapped = compute->m_Undo.back();
    SetBoard({{}, col, {}, {C(9, kBlackA)}}, {0, 1});
    Drag(1, 1, C(8, kRedA), compute->PosCollums[3]);
    const ::Undo dragged = compute->m_Undo.back();
    EXPECT_EQ(tapped.Index, dragged.Index);
    EXPECT_EQ(tapped.Collum, dragged.Collum);
    EXPECT_EQ(tapped.CollumDes, dragged.CollumDes);
    EXPECT_EQ(tapped.ListCard, dragged.ListCard);
    EXPECT_EQ(tapped.IsFlip, dragged.IsFlip);
}

// The card came from code 12, which is not one of the board's lists, so the model only takes it
// off column 0. The cached last card has to go back to the black ten too, or later target searches
// would judge against the nine.
TEST_F(UndoModel, WasteMoveUndoTakesTheCardOffItsColumn) {
    SetBoard({{C(9, kBlackA)}});
    view.waste = {C(8, kRedA)};
    Tap(12, 7, C(8, kRedA));
    ASSERT_EQ(compute->Collums[0].size(), 2u);
    compute->Undo();
    EXPECT_EQ(compute->Collums[0], std::vector<int>{C(9, kBlackA)});
    EXPECT_EQ(compute->LastCardCollums[0], C(9, kBlackA));
}

TEST_F(UndoModel, StockRecordsCarryTheStockCodeTwiceAndLeaveTheBoardAlone) {
    SetBoard({{C(3, 0)}});
    // The arguments are index, source, destination and cards. A single card is stored as a list of
    // one, and -1 is kept like any other value.
    compute->AddUndo(23, 11, 5, C(6, 1));
    compute->AddUndo(2, 11, 11, std::vector<int>{10, 11, 12});
    compute->AddUndo(-1, 11, 11, -1);
    ASSERT_EQ(compute->m_Undo.size(), 3u);
    EXPECT_EQ(compute->m_Undo[0].CollumDes, 11) << "the destination argument is not used";
    EXPECT_EQ(compute->m_Undo[1].ListCard, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(compute->m_Undo[2].ListCard, std::vector<int>{-1});
    const Snapshot before = Take(*compute);
    // None of these records may touch a column, even though the first one was given 5 as its
    // destination.
    for (int i = 0; i < 3; ++i) compute->Undo();
    EXPECT_EQ(Take(*compute), before);
    EXPECT_TRUE(compute->m_Undo.empty());
    compute->Undo();  // empty history: nothing happens
    EXPECT_EQ(Take(*compute), before);
}

TEST_F(UndoModel, TheRecordKeepsItsOwnCopyOfTheCards) {
    std::vector<int> cards{4, 5};
    const ::Undo u(0, 1, 2, cards, false);
    // Growing the caller's list after the record is built must not reach the record, which would
    // otherwise return a card that never moved.
    cards.push_back(6);
    EXPECT_EQ(u.ListCard, (std::vector<int>{4, 5}));
}

// Plays random legal taps through whole deals and then takes every one back, checking the board at
// every step against the one before that move.
TEST_F(UndoModel, RandomGamesUnwindToTheDeal) {
    // The fixed seed repeats the choice of moves for a given deal. The shuffle is not handed this
    // generator.
    std::mt19937 rng(20240607);
    for (int game = 0; game < 30; ++game) {
        std::array<int, GameData::NUMBER_CARD> deck;
        CardControl(deck, GameData::eCardControl::Init);
        CardControl().ShufferCards(deck);
        compute->Reset();
        compute->InitData(deck);
        // The history starts with the deal itself, so it stays one entry longer than the undo
        // list.
        std::vector<Snapshot> history{Take(*compute)};
        for (int step = 0; step < 60; ++step) {
            std::vector<std::pair<int, int>> movable;  // (place, index) with a legal target
            for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
                // Face-down cards are skipped by starting at the count of hidden ones. Foundations
                // have no such count and start at 0; the pick-up test then leaves only their top
                // card.
                const int from = c < GameData::NUMBER_COLLUM ? compute->CardFlip[c] : 0;
                for (int i = from; i < static_cast<int>(compute->Collums[c].size()); ++i) {
                    if (!compute->m_Rule.CheckInCollum(compute->Collums, i, c)) continue;
                    // The run reaches from the chosen card to the end of the place. Its length
                    // matters to the target search, which offers foundations to a single card
                    // only.
                    std::vector<int> run(compute->Collums[c].begin() + i, compute->Collums[c].end()), result;
                    compute->m_Rule.CheckAllCollum(compute->Collums, compute->LastCardCollums, run[0], result,
                                                   c, run);
                    if (!result.empty()) movable.emplace_back(c, i);
                }
            }
            // A stuck deal ends the game early, and the moves made so far are still unwound.
            if (movable.empty()) break;
            // The target found above serves only to show that a move exists; the tap chooses its
            // own. Cards may also come back off a foundation, so a game could go round in circles,
            // and the 60 steps put an end to it.
            auto [c, i] = movable[rng() % movable.size()];
            Tap(c, i, compute->Collums[c][i]);
            history.push_back(Take(*compute));
        }
        // One tap must leave exactly one record. With a missing or an extra one, the unwinding
        // below would compare the wrong positions.
        ASSERT_EQ(compute->m_Undo.size() + 1, history.size());
        while (!compute->m_Undo.empty()) {
            // The last entry is the current position, so it is dropped first; the entry then at
            // the end is the board that the undo has to restore. After the final undo only the
            // deal is left.
            history.pop_back();
            compute->Undo();
            ASSERT_EQ(Take(*compute), history.back())
                << "game " << game << ", " << history.size() << " moves left";
        }
    }
}

}  // namespace
}  // namespace engine_test
