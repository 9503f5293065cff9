// Press, drag and release resolved on the model: drops, taps, refusals and what they leave behind.
#include <algorithm>

#include "BoardFixture.h"

namespace engine_test {
namespace {

using Touch = BoardTest;

// The red two is legal in two places, on its ace at 7 and on the black three of column 2. The
// foundation has to win.
TEST_F(Touch, TappedWasteCardPrefersTheFoundation) {
    const int two = C(1, kRedA);
    SetBoard({{C(9, 0)}, {C(9, 1)}, {C(2, kBlackA)}, {}, {}, {}, {}, {C(0, kRedA)}});
    view.waste = {C(5, kBlackA), two};
    Tap(12, 5, two);  // waste cards carry code 12 and their place in the deal's stock list
    EXPECT_EQ(compute->Collums[7], (std::vector<int>{C(0, kRedA), two}));
    EXPECT_EQ(compute->Collums[2], std::vector<int>{C(2, kBlackA)});
    ASSERT_EQ(compute->m_Undo.size(), 1u);
    const ::Undo& u = compute->m_Undo[0];
    EXPECT_EQ(u.Collum, 12);
    // The index is the one passed with the press, not the card's position in the waste list, which
    // is 1 here. Undo has to find it unchanged in the record.
    EXPECT_EQ(u.Index, 5);
    EXPECT_EQ(u.CollumDes, 7);
    EXPECT_EQ(u.ListCard, std::vector<int>{two});
    EXPECT_FALSE(u.IsFlip);
    EXPECT_EQ(compute->LastCardCollums[7], two);
}

// Black eights lie on columns 2 and 5, and the lower number wins. Taking the seven away also
// uncovers the king, so the face-down count of column 1 drops from 1 to 0.
TEST_F(Touch, TapGoesToTheFirstLegalColumn) {
    const int seven = C(6, kRedA);
    SetBoard({{}, {C(12, 2), seven}, {C(7, kBlackA)}, {}, {}, {C(7, kBlackB)}, {}}, {0, 1});
    Tap(1, 1, seven);
    EXPECT_EQ(compute->Collums[2], (std::vector<int>{C(7, kBlackA), seven}));
    EXPECT_EQ(compute->Collums[5], std::vector<int>{C(7, kBlackB)});
    EXPECT_EQ(compute->CardFlip[1], 0);
}

TEST_F(Touch, AReleaseWithNoDragReportIsATap) {
    // The release comes in the frame right after the press: the place under the card was never tracked,
    // so the card goes to its first legal target even when column 0 would take it too.
    const int ace = C(0, kRedA), king = C(12, kBlackA);
    std::vector<int> queenHome;
    // Twelve cards, ace to queen, leave the king as the next card for place 8.
    for (int r = 0; r < 12; ++r) queenHome.push_back(C(r, kBlackA));
    struct Case {
        const char* what;
        std::vector<std::vector<int>> places;
        std::vector<int> flip;
        int collum, index, value, want;
    } cases[] = {
        {"an ace with a two of the other colour on column 0",
         {{C(1, kBlackA)}, {C(12, 1), ace}},
         {0, 1},
         1,
         1,
         ace,
         7},
        {"a king whose foundation holds up to the queen, column 0 empty",
         {{}, {C(3, 1), king}, {}, {}, {}, {}, {}, {}, queenHome},
         {0, 1},
         1,
         1,
         king,
         8},
        {"a queen whose only target is column 3",
         {{}, {C(11, kRedA)}, {}, {C(12, kBlackB)}},
         {},
         1,
         0,
         C(11, kRedA),
         3},
    };
    for (const Case& c : cases) {
        SetBoard(c.places, c.flip);
        Tap(c.collum, c.index, c.value);
        ASSERT_FALSE(compute->Collums[c.want].empty()) << c.what;
        EXPECT_EQ(compute->Collums[c.want].back(), c.value) << c.what;
        // The tapped card is the last of its column, so the cards left behind number exactly its
        // old index: 1 for the ace and the king, 0 for the queen.
        EXPECT_EQ(compute->Collums[c.collum].size(), static_cast<size_t>(c.index)) << c.what;
        ASSERT_FALSE(compute->m_Undo.empty()) << c.what;
        EXPECT_EQ(compute->m_Undo.back().CollumDes, c.want) << c.what;
    }
}

// The red seven would need a black eight, and the only other card is a black four. The refusal has
// to reach the view too, since that is what sends the card back on the table.
TEST_F(Touch, AReleaseWithNoDragReportAndNoLegalTargetIsRefused) {
    SetBoard({{C(3, kBlackA)}, {C(6, kRedA)}});
    const CollumLists before = compute->Collums;
    Tap(1, 0, C(6, kRedA));
    EXPECT_EQ(compute->Collums, before);
    EXPECT_TRUE(compute->m_Undo.empty());
    EXPECT_EQ(view.refusals, 1);
}

// Column 2 would accept the seven, so a tap would move it there. A full card width to the side is
// more than the half width a tap allows, so the release is judged by the place under the pointer.
TEST_F(Touch, SidewaysDragOverNothingSendsTheCardBack) {
    const int seven = C(6, kRedA);
    SetBoard({{seven}, {}, {C(7, kBlackA)}});
    const CollumLists before = compute->Collums;
    // A card width to the side, high above the board: over an empty foundation, which takes no seven.
    Drag(0, 0, seven, {compute->PosCollums[0].x + GameData::CARD_WIDTH, 100.f});
    EXPECT_EQ(compute->Collums, before);
    EXPECT_TRUE(compute->m_Undo.empty());
    // All drag state has to be cleared after a refusal as well. A leftover drag flag would make
    // the model ignore the next press.
    EXPECT_TRUE(compute->m_Result.empty());
    EXPECT_TRUE(compute->CurrentCardDarg.empty());
    EXPECT_FALSE(compute->isDrag);
    EXPECT_EQ(compute->CurrentCollum, 0);
}

// The press at index 1 takes the nine and the eight together. They must arrive in the same order,
// and the undo record must list them that way, with the flip noted so that the count can be
// restored.
TEST_F(Touch, DraggedRunLandsInOrderAndUncoversTheCardBeneath) {
    const int hidden = C(4, kBlackA), nine = C(8, kRedA), eight = C(7, kBlackB);
    SetBoard({{}, {}, {}, {C(10, 0)}, {hidden, nine, eight}, {C(9, kBlackA)}, {}}, {0, 0, 0, 0, 1});
    Drag(4, 1, nine, compute->PosCollums[5]);
    EXPECT_EQ(compute->Collums[5], (std::vector<int>{C(9, kBlackA), nine, eight}));
    EXPECT_EQ(compute->Collums[4], std::vector<int>{hidden});
    EXPECT_EQ(compute->CardFlip[4], 0) << "the hidden card is booked face up";
    ASSERT_EQ(compute->m_Undo.size(), 1u);
    EXPECT_TRUE(compute->m_Undo[0].IsFlip);
    EXPECT_EQ(compute->m_Undo[0].ListCard, (std::vector<int>{nine, eight}));
    EXPECT_TRUE(compute->ChecAutokWin()) << "that was the last face-down card";
}

TEST_F(Touch, FailedPickUpMovesNothing) {
    // The black ten on column 1 would accept the red nine, so what stops the move is the pick-up
    // test: two red cards in a row are not a run.
    SetBoard({{C(8, kRedA), C(7, kRedB)}, {C(9, kBlackA)}});
    const CollumLists before = compute->Collums;
    compute->isFirstTouch = true;
    Drag(0, 0, C(8, kRedA), compute->PosCollums[1]);
    EXPECT_EQ(compute->Collums, before);
    EXPECT_TRUE(compute->m_Undo.empty());
    EXPECT_TRUE(view.result.empty()) << "nothing was handed to the table";
    EXPECT_FALSE(compute->isFirstTouch) << "even a failed press spends the first touch";
}

TEST_F(Touch, APressDuringADragIsIgnored) {
    SetBoard({{C(6, kRedA)}, {C(3, kBlackA)}, {C(7, kBlackA)}});
    compute->HandleOnTouch(0, 0, C(6, kRedA), compute->PosCollums[0]);
    // The drag report is what marks the drag as running. The second press must then leave both the
    // carried card and its target list alone; the 2 is the column of the black eight.
    compute->HandleOnDrag(compute->PosCollums[0], 0);
    compute->HandleOnTouch(1, 0, C(3, kBlackA), compute->PosCollums[1]);
    EXPECT_EQ(compute->CurrentCardDarg, std::vector<int>{C(6, kRedA)});
    EXPECT_EQ(compute->m_Result, std::vector<int>{2});
}

// Where the reach of two places overlaps, the one that is not the source wins. At 0.3 of a card
// height above column 0, and at 0.8 below foundation 7, the point is still within one card height
// of its own place, yet the neighbour is returned. The source comes back when no other place is in
// reach.
TEST_F(Touch, PlaceUnderThePointer) {
    const plat::Vec2 col0 = compute->PosCollums[0], f7 = compute->PosCollums[7];
    const float ch = GameData::CARD_HEIGHT;
    struct Case {
        plat::Vec2 at;
        int source, want;
    } cases[] = {
        {col0, 0, 0},  // over its own place: nothing else
        {col0, 5, 0},
        {{col0.x, col0.y + 0.3f * ch}, 0, 7},  // upper quarter of column 0's first card: foundation
        {{f7.x, f7.y - 0.8f * ch}, 7, 0},      // lower part of a foundation card: the column below
        {compute->PosCollums[9], 0, 9},
        {{compute->PosCollums[6].x, -5.f}, 2, 6},
        {{compute->PosCollums[6].x + 5.f, 0.f}, 3, 3},  // off the board: the source
    };
    for (const Case& c : cases)
        EXPECT_EQ(compute->ComputeCurrentIndex(c.at, c.source), c.want) << c.at.x << ", " << c.at.y;
}

TEST_F(Touch, ATapIsJudgedByTheSidewaysDistanceOnly) {
    SetBoard({{C(6, kRedA)}, {}, {C(7, kBlackA)}});
    // Pressing at the origin keeps the sums exact, so half a card width can be tested as the last
    // distance that still counts as a tap. The height of 50 plays no part.
    compute->HandleOnTouch(0, 0, C(6, kRedA), {0, 0});
    const float half = GameData::CARD_WIDTH * 0.5f;
    EXPECT_TRUE(compute->IsCardMove({half, 50.f}));
    EXPECT_FALSE(compute->IsCardMove({half + 0.01f, 0.f}));
    // Dropping the target list while the press stays in place shows that a tap needs both: a short
    // sideways distance and somewhere to go.
    compute->ResetResult();
    EXPECT_FALSE(compute->IsCardMove({0, 0})) << "no legal target, no tap move";
}

}  // namespace
}  // namespace engine_test
