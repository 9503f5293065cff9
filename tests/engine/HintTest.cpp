// Hint search: which moves are suggested, in which order, and where each would land.
#include "BoardFixture.h"

namespace engine_test {
namespace {

using Hints = BoardTest;

// Two cards lie hidden in column 2, so moving the seven turns one of them up. The four kings
// already lie at the bottom of their columns and give no hint, although column 6 is empty.
TEST_F(Hints, ASevenThatUncoversCardsIsSentUnderTheEight) {
    const int redSeven = C(6, kRedA), blackEight = C(7, kBlackA);
    SetBoard({{C(12, 0)},
              {C(12, 1)},
              {C(2, 2), C(3, 3), redSeven},
              {C(12, 2)},
              {C(12, 3)},
              {C(10, 0), blackEight}},
             {0, 0, 2, 0, 0, 1});
    compute->SearchHint({});
    ASSERT_EQ(compute->m_Hint.size(), 1u);
    const Hint& h = compute->m_Hint[0];
    EXPECT_EQ(h.Collum, 2);
    EXPECT_EQ(h.Index, 2);
    EXPECT_EQ(h.ListCard, std::vector<int>{redSeven});
    EXPECT_EQ(h.ListDes, std::vector<int>{5});
    // Column 5 holds two cards, so the landing place is two card steps below its base. The depth
    // comes from the source column instead, which holds three.
    const plat::Vec2 base = compute->PosCollums[5];
    ASSERT_EQ(h.ListPos.size(), 1u);
    EXPECT_FLOAT_EQ(h.ListPos[0].x, base.x);
    EXPECT_FLOAT_EQ(h.ListPos[0].y, base.y - GameData::CARD_RATIO * 2);  // below the eight
    EXPECT_FLOAT_EQ(h.ListPos[0].z, -3.f);                               // the source column's card count
}

// An ace fits whichever foundation is empty, so one hint carries four targets instead of four
// hints with one each. ListPos runs parallel to ListDes, and its first entry belongs to place 7.
TEST_F(Hints, AnAceListsEveryEmptyFoundation) {
    SetBoard({{C(12, 0)}, {C(9, 3), C(0, kRedB)}}, {0, 1});
    compute->SearchHint({});
    ASSERT_EQ(compute->m_Hint.size(), 1u);
    EXPECT_EQ(compute->m_Hint[0].ListDes, (std::vector<int>{7, 8, 9, 10}));
    EXPECT_FLOAT_EQ(compute->m_Hint[0].ListPos[0].x, compute->PosCollums[7].x);
    EXPECT_FLOAT_EQ(compute->m_Hint[0].ListPos[0].y, compute->PosCollums[7].y);
}

TEST_F(Hints, KingsAndRunsAreSuggestedOnlyWhenTheyFreeSomething) {
    // Red fillers that fit nowhere in these layouts.
    const std::vector<int> f1{C(2, 0)}, f2{C(2, 1)}, f3{C(9, 0)}, f4{C(9, 1)}, f5{C(5, 0)};
    // A run passes between columns only if it lies directly on a face-down card. In the third case
    // the red jack could go onto the other black queen, but it would only bare a queen that is
    // already face up. The fourth case shows that this limit does not hold for a move to a
    // foundation.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> board;
        std::vector<int> flip;
        std::vector<std::vector<int>> want;  // ListCard of each hint, in order
    } cases[] = {
        {"a king at the bottom stays where it is", {{C(12, 0), C(11, 2)}, {}, f1, f2, f3, f4, f5}, {}, {}},
        {"a king on a face-down card goes to the empty column",
         {{C(3, 0)}, {}, {C(4, 1), C(12, 2)}, f2, f3, f4, f5},
         {0, 0, 1},
         {{C(12, 2)}}},
        {"a run on a face-up card is not moved between columns",
         {{C(12, 0), C(11, 2), C(10, 1)}, {C(11, 3)}, f1, f2, f3, f4, f5},
         {},
         {}},
        {"but its top card may go home",
         {{C(12, 0), C(11, 2), C(1, 1)}, {C(11, 3)}, f1, f2, f3, f4, f5, {C(0, 1)}},
         {},
         {{C(1, 1)}}},
        {"a deeper run first, then a two onto its ace",
         {{C(6, 2), C(8, 0), C(7, 3)}, {C(9, 3)}, f1, f2, f3, f5, {C(12, 3), C(1, 0)}, {C(0, 0)}},
         {1, 0, 0, 0, 0, 0, 1},
         {{C(8, 0), C(7, 3)}, {C(1, 0)}}},
    };
    for (const Case& c : cases) {
        SetBoard(c.board, c.flip);
        compute->SearchHint({});
        std::vector<std::vector<int>> got;
        // Comparing the card lists in sequence checks the order as well as the choice: in the last
        // case the run from column 0 has to come before the two from column 6.
        for (const Hint& h : compute->m_Hint) got.push_back(h.ListCard);
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST_F(Hints, TheWasteCardComesLastWithItsLandingSpots) {
    const int blackFour = C(3, kBlackA);
    SetBoard({{C(12, 0)}, {C(4, 1)}, {C(9, 0)}, {C(9, 3), C(0, 0)}, {C(4, 0)}, {C(6, 0)}, {C(6, 1)}},
             {0, 0, 0, 1});
    // Only the last waste card is playable. The black queen before it would fit the red king on
    // column 0, yet it must not produce a hint.
    compute->SearchHint({C(11, 3), blackFour});
    ASSERT_EQ(compute->m_Hint.size(), 2u);
    EXPECT_EQ(compute->m_Hint[0].ListCard, std::vector<int>{C(0, 0)});
    const Hint& w = compute->m_Hint[1];
    EXPECT_EQ(w.ListCard, std::vector<int>{blackFour});
    EXPECT_EQ(w.ListDes, (std::vector<int>{1, 4}));  // both red fives
    // A waste hint names no source place: both fields are 0, not the code 12 that a press on the
    // waste carries. Taken as a place, they would point at the bottom card of column 0.
    EXPECT_EQ(w.Index, 0);
    EXPECT_EQ(w.Collum, 0);
    ASSERT_EQ(w.ListPos.size(), 2u);
    EXPECT_FLOAT_EQ(w.ListPos[0].y, compute->PosCollums[1].y - GameData::CARD_RATIO);
    EXPECT_FLOAT_EQ(w.ListPos[0].z, -1.f);  // the target column's card count
}

TEST_F(Hints, WasteRuleOnItsOwn) {
    // Four openings exist: the three of suit 3 on foundation 7, a black queen on the red king, a
    // red five on the black six, and kings or aces on empty places. The rejected cards miss by
    // suit or colour alone.
    SetBoard({{C(12, 0)}, {}, {C(5, 2)}, {}, {}, {}, {}, {C(0, 3), C(1, 3)}});
    const Rule& rule = compute->m_Rule;
    struct Case {
        int card;
        bool fits;
    } cases[] = {{C(2, 3), true},  {C(2, 2), false}, {C(12, 1), true}, {C(4, 0), true},
                 {C(4, 2), false}, {C(0, 1), true},  {C(11, 2), true}, {C(11, 0), false}};
    for (const Case& c : cases)
        EXPECT_EQ(rule.CheckHintDrawCard({c.card}, compute->Collums, compute->LastCardCollums), c.fits)
            << c.card;
    EXPECT_FALSE(rule.CheckHintDrawCard({}, compute->Collums, compute->LastCardCollums));
    // The optional last argument picks the card by index instead of taking the last one. The red
    // eight at the end fits nowhere, so a true answer can only come from the three at index 0.
    // Index 3 lies past the end of a one-card waste and yields false.
    EXPECT_TRUE(rule.CheckHintDrawCard({C(2, 3), C(7, 0)}, compute->Collums, compute->LastCardCollums, 0));
    EXPECT_FALSE(rule.CheckHintDrawCard({C(2, 3)}, compute->Collums, compute->LastCardCollums, 3));
    Hint h;
    // Without an index the last card is used again, here the three, which lands on the foundation
    // holding two cards.
    rule.ComputeHintDrawCard({C(7, 0), C(2, 3)}, compute->Collums, compute->PosCollums,
                             compute->LastCardCollums, h);
    EXPECT_EQ(h.ListCard, std::vector<int>{C(2, 3)});
    EXPECT_EQ(h.ListDes, std::vector<int>{7});
    EXPECT_FLOAT_EQ(h.ListPos[0].z, -2.f);  // the foundation's card count
}

// The list collects the cards that can move, not the places they could go to. The second round
// finds the same ace again and must not add it twice.
TEST_F(Hints, SuggestedCardsAreCollectedOnce) {
    SetBoard({{C(12, 0)}, {C(9, 3), C(0, 0)}}, {0, 1});
    std::vector<int> result;
    for (int round = 0; round < 2; ++round)
        compute->m_Rule.CheckHintAllCollum(compute->Collums, compute->LastCardCollums, C(0, 0), result, 1, 1,
                                           compute->CardFlip);
    EXPECT_EQ(result, std::vector<int>{C(0, 0)});
}

TEST_F(Hints, ATouchForgetsTheHints) {
    SetBoard({{C(12, 0)}, {C(9, 3), C(0, 0)}}, {0, 1});
    compute->SearchHint({});
    ASSERT_FALSE(compute->m_Hint.empty());
    compute->CountHint = 3;
    // The press is on the king, not on the hinted ace, and no release follows: any press that gets
    // this far drops the list and sets the counter back to 0.
    compute->HandleOnTouch(0, 0, C(12, 0), compute->PosCollums[0]);
    EXPECT_TRUE(compute->m_Hint.empty());
    EXPECT_EQ(compute->CountHint, 0);
}

}  // namespace
}  // namespace engine_test
