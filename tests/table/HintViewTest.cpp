// Hints on screen: the suggested run flies to its place and snaps home; without a hint the stock lights
// up, and when nothing at all can be played the table is blocked.
#include "TableFixture.h"

namespace table_test {
namespace {

using HintView = TableTest;

TEST_F(HintView, ASuggestedSevenFliesUnderTheEightAndJumpsBack) {
    WithSound();
    const int redSeven = C(6, 0), blackEight = C(7, 2);
    // Kings elsewhere so that nothing else is worth suggesting.
    LayOut({{C(12, 0)},
            {C(12, 1)},
            {C(2, 2), C(3, 3), redSeven},
            {C(12, 2)},
            {C(12, 3)},
            {C(10, 0), blackEight}},
           {0, 0, 2, 0, 0, 1});
    const plat::Vec3 home = At(redSeven);
    table().ShowHint();
    EXPECT_TRUE(card(redSeven).m_Border->activeSelf());
    EXPECT_FLOAT_EQ(At(redSeven).z, 10 - GameData::DEPT) << "drawn above every other card";
    EXPECT_FALSE(Touchable(blackEight)) << "card input is blocked while hints play";
    EXPECT_EQ(SoundCount("hint"), 1);
    // A 0.7 s linear flight to the slot just below the eight; the landing frame snaps it home.
    const plat::Vec2 target{Base(5).x, Base(5).y - 2 * GameData::CARD_RATIO};
    Frames(21);
    EXPECT_NEAR(At(redSeven).x, home.x + (target.x - home.x) * 0.5f, 1e-3);
    EXPECT_NEAR(At(redSeven).y, home.y + (target.y - home.y) * 0.5f, 1e-3);
    Frames(20);
    EXPECT_NEAR(At(redSeven).x, home.x + (target.x - home.x) * 41 / 42.f, 1e-3);
    Frames(1);
    ExpectAt(At(redSeven), home, "snapped home");
    EXPECT_FALSE(card(redSeven).m_Border->activeSelf());
    EXPECT_TRUE(Touchable(blackEight));
    EXPECT_TRUE(stock().m_Box->enabled());
    EXPECT_EQ(model().Collums[2].back(), redSeven) << "a hint moves nothing in the model";
}

TEST_F(HintView, HintsPlayOneAfterAnother) {
    WithSound();
    // Two aces on top of columns: two hints.
    LayOut({{C(12, 0)}, {C(12, 1), C(0, 2)}, {C(12, 2), C(0, 3)}, {}, {}, {}, {}}, {0, 1, 1});
    table().ShowHint();
    ASSERT_EQ(model().m_Hint.size(), 2u);
    EXPECT_TRUE(card(C(0, 2)).m_Border->activeSelf());
    EXPECT_FALSE(card(C(0, 3)).m_Border->activeSelf());
    Wait(0.75);
    EXPECT_FALSE(card(C(0, 2)).m_Border->activeSelf());
    EXPECT_TRUE(card(C(0, 3)).m_Border->activeSelf());
    Wait(0.75);
    EXPECT_FALSE(card(C(0, 3)).m_Border->activeSelf());
    EXPECT_EQ(SoundCount("hint"), 2);
    EXPECT_TRUE(Touchable(C(0, 2)));
}

TEST_F(HintView, NoHintLightsTheStockAndAPressPutsItOut) {
    // Nothing fits anywhere on the table; cards are left in the stock.
    LayOut({{C(9, 0)}, {C(9, 1)}, {C(5, 0)}, {C(5, 1)}, {C(2, 0)}, {C(2, 1)}, {C(7, 0)}});
    table().ShowHint();
    EXPECT_TRUE(stock().m_Border->activeSelf());
    EXPECT_TRUE(Touchable(C(9, 0))) << "not lost: the table stays open";
    EXPECT_TRUE(stock().m_Box->enabled());
    TapCard(C(9, 0));
    EXPECT_FALSE(stock().m_Border->activeSelf());
}

TEST_F(HintView, NothingPlayableAnywhereBlocksTheTable) {
    // Aces home, red tops from king to ten, the twos and the black nines to queens face down beneath
    // them, everything else in the waste, the stock empty: no card fits anywhere.
    const std::vector<int> tops{C(12, 0), C(12, 1), C(11, 0), C(11, 1), C(10, 0), C(10, 1), C(9, 0)};
    const std::vector<int> hidden{C(1, 0), C(1, 1), C(1, 2),  C(1, 3),  C(8, 2),  C(8, 3),
                                  C(9, 2), C(9, 3), C(10, 2), C(10, 3), C(11, 2), C(11, 3)};
    std::vector<std::vector<int>> places(11);
    std::vector<int> flip(7, 0);
    places[0] = {tops[0]};
    for (int c = 1; c < 7; ++c) {
        places[c] = {hidden[2 * (c - 1)], hidden[2 * (c - 1) + 1], tops[c]};
        flip[c] = 2;
    }
    for (int s = 0; s < 4; ++s) places[7 + s] = {C(0, s)};
    std::vector<int> waste;
    for (int v = 0; v < 52; ++v) {
        bool placed = false;
        for (auto& p : places) placed = placed || std::find(p.begin(), p.end(), v) != p.end();
        if (!placed) waste.push_back(v);
    }
    LayOut(places, flip, waste);
    ASSERT_TRUE(stock().ListCardResult.empty());
    ASSERT_EQ(waste.size(), 29u);
    table().ShowHint();
    EXPECT_TRUE(model().m_Hint.empty());
    EXPECT_TRUE(model().CheckLose());
    EXPECT_TRUE(stock().m_Border->activeSelf());
    for (int top : tops) EXPECT_FALSE(Touchable(top)) << top;
    EXPECT_FALSE(Touchable(waste.back()));
}

}  // namespace
}  // namespace table_test
