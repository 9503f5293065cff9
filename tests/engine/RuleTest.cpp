// Move rules: pick-up test, target search and the proximity of a dragged card to a place.
#include "BoardFixture.h"

namespace engine_test {
namespace {

using Rules = BoardTest;

TEST_F(Rules, PickUp) {
    const int faceDown = C(11, kBlackA);
    SetBoard({{faceDown, C(8, kRedA), C(7, kBlackA), C(6, kRedB)},  // 0: a proper run above a hidden card
              {C(8, kRedA), C(7, kRedB)},                           // 1: a colour repeats
              {C(8, kRedA), C(6, kBlackA)},                         // 2: a rank is skipped
              {C(6, kRedA), C(7, kBlackA)},                         // 3: ranks rise
              {},
              {C(4, kBlackB)},
              {},
              {C(0, kRedA), C(1, kRedA)},  // 7: a foundation
              {C(0, kBlackB)}});
    struct Case {
        int collum, index;
        bool ok;
    } cases[] = {
        {12, 99, true},  // a waste card, whatever the index
        {0, 1, true},   {0, 2, true},   {0, 3, true},  {1, 0, false},
        {1, 1, true},   {2, 0, false},  {3, 0, false}, {5, 0, true},  // a single card
        {7, 1, true},   {7, 0, false},                                // only a foundation's top card
        {8, 0, true},   {11, 0, false},                               // no such place
        {0, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compute->m_Rule.CheckInCollum(compute->Collums, c.index, c.collum), c.ok)
            << "place " << c.collum << " index " << c.index;
}

TEST_F(Rules, TargetsListFoundationsFirstThenColumnsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> board;
        int value;
        int dragged;
        std::vector<int> want;
    } cases[] = {
        {"an ace: every empty foundation, then twos of the other colour",
         {{C(1, kBlackA)}, {C(1, kRedB)}, {}, {C(1, kBlackB)}, {C(5, 0)}, {C(5, 1)}, {C(5, 2)}},
         C(0, kRedA),
         1,
         {7, 8, 9, 10, 0, 3}},
        {"an ace when two foundations are taken",
         {{C(9, 0)},
          {C(9, 1)},
          {C(9, 2)},
          {C(9, 3)},
          {C(10, 0)},
          {C(10, 1)},
          {C(10, 2)},
          {C(0, kRedB)},
          {},
          {C(0, 3)}},
         C(0, kBlackA),
         1,
         {8, 10}},
        {"a two alone on its ace",
         {{C(11, 0)}, {C(2, kBlackA)}, {}, {}, {}, {}, {}, {}, {C(0, kRedA)}},
         C(1, kRedA),
         1,
         {8, 1}},
        {"a two with a card on it goes to columns only",
         {{C(11, 0)}, {C(2, kBlackA)}, {}, {}, {}, {}, {}, {}, {C(0, kRedA)}},
         C(1, kRedA),
         2,
         {1}},
        {"a two of another suit", {{C(11, 0)}, {}, {}, {}, {}, {}, {}, {C(0, kRedB)}}, C(1, kRedA), 1, {}},
        {"a king: every empty column",
         {{C(3, 0)}, {}, {C(3, 1)}, {}, {C(4, 2)}, {C(5, 3)}, {}},
         C(12, kBlackA),
         3,
         {1, 3, 6}},
        {"a queen: never an empty column, a king of the other colour",
         {{C(12, kRedA)}, {}, {C(12, kBlackB)}, {}, {}, {}, {}},
         C(11, kBlackA),
         1,
         {0}},
    };
    for (const Case& c : cases) {
        for (auto& list : compute->Collums) list.clear();
        for (size_t i = 0; i < c.board.size(); ++i) compute->Collums[i] = c.board[i];
        compute->UpdateAllCollum();
        std::vector<int> result;
        const std::vector<int> drag(c.dragged, c.value);
        compute->m_Rule.CheckAllCollum(compute->Collums, compute->LastCardCollums, c.value, result, 12, drag);
        EXPECT_EQ(result, c.want) << c.what;
    }
}

TEST_F(Rules, TargetSearchAppendsToWhatTheListHeld) {
    SetBoard({{C(1, kBlackA)}});
    std::vector<int> result{42};
    compute->m_Rule.CheckAllCollum(compute->Collums, compute->LastCardCollums, C(0, kRedA), result, 12,
                                   {C(0, kRedA)});
    EXPECT_EQ(result, (std::vector<int>{42, 7, 8, 9, 10, 0}));
}

TEST_F(Rules, ProximityBoundaries) {
    GameData::CARD_WIDTH = 1.0f;
    GameData::CARD_PADDING_WIDTH = 0.25f;  // horizontal reach 0.75 to either side
    GameData::CARD_HEIGHT = 1.5f;
    const plat::Vec2 des{2.0f, 4.0f};
    struct Case {
        plat::Vec2 position;
        bool isDes, over;
    } cases[] = {
        {{2.75f, 4.0f}, false, true},                                     // exactly at the horizontal reach
        {{1.25f, 4.0f}, true, true},    {{2.7501f, 4.0f}, false, false},  // just beyond
        {{2.0f, 2.5f}, true, false},  // exactly one card height below a foundation
        {{2.0f, 2.5001f}, true, true},  {{2.0f, 100.f}, true, true},  // anywhere above a foundation
        {{2.0f, 5.5f}, false, false},  // exactly one card height above a column's first card
        {{2.0f, 5.4999f}, false, true}, {{2.0f, -100.f}, false, true},  // anywhere down the column
    };
    for (const Case& c : cases)
        EXPECT_EQ(compute->m_Rule.CheckPosition(c.position, des, c.isDes), c.over)
            << "(" << c.position.x << ", " << c.position.y << ") foundation " << c.isDes;
}

}  // namespace
}  // namespace engine_test
