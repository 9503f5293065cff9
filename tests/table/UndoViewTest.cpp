// Undo as the player sees it: cards fly back to their slots, an uncovered card turns down again.
#include "TableFixture.h"

namespace table_test {
namespace {

using UndoView = TableTest;

TEST_F(UndoView, AMoveThatUncoveredACardIsTakenBack) {
    const int hidden = C(4, 2), queen = C(11, 0), jack = C(10, 3);
    // The second list gives the face-down counts: column 1 starts with two cards turned down, so
    // the queen at index 2 is the first open one. Moving her and the jack onto the king in column
    // 0 leaves the hidden card on top, which turns it up.
    LayOut({{C(12, 2)}, {C(2, 1), hidden, queen, jack}}, {0, 2});
    TapCard(queen);
    Wait(0.5);
    ASSERT_TRUE(card(hidden).isFlip());
    ASSERT_EQ(model().Collums[0].size(), 3u);
    model().Undo();
    // Checked before any wait, because Undo restores the model at once while the cards follow over
    // time.
    EXPECT_EQ(model().CardFlip[1], 2);
    EXPECT_EQ(model().Collums[1], (std::vector<int>{C(2, 1), hidden, queen, jack}));
    Wait(0.1);
    EXPECT_FALSE(card(hidden).isFlip()) << "turned down at the middle of its squeeze";
    Wait(0.1);
    EXPECT_FLOAT_EQ(ScaleX(hidden), GameData::CARD_SCALE);
    const float r = GameData::CARD_RATIO;
    // Queen at index 2 sits two steps of r below the base at depth -2; the jack at index 3 follows
    // one step further.
    ExpectAt(At(queen), {Base(1).x, Base(1).y - 2 * r, -2}, "queen back on the hidden card");
    ExpectAt(At(jack), {Base(1).x, Base(1).y - 3 * r, -3}, "jack on the queen");
    EXPECT_EQ(card(jack).Collum(), 1);
    EXPECT_EQ(card(jack).Index(), 3);
}

TEST_F(UndoView, ACardTakenOffAFoundationGoesBackOntoIt) {
    const int ace = C(0, 1), two = C(1, 1);
    // The six empty lists put the ace and two at index 7, a foundation.
    LayOut({{C(2, 2)}, {}, {}, {}, {}, {}, {}, {ace, two}});
    TapCard(two);
    Wait(0.2);
    ASSERT_EQ(card(two).Collum(), 0);
    model().Undo();
    Wait(0.15);
    ExpectAt(At(two), {Base(7), -1}, "on the foundation's own spot, in front of the ace");
    EXPECT_EQ(card(two).Collum(), 7);
    EXPECT_EQ(model().Collums[7], (std::vector<int>{ace, two}));
}

TEST_F(UndoView, AWasteCardComesBackOnTopOfTheWaste) {
    const std::vector<int> waste{C(3, 0), C(4, 1), C(8, 1)};
    LayOut({{C(9, 2)}}, {}, waste);
    TapCard(C(8, 1));
    Wait(0.4);
    ASSERT_EQ(stock().ListCardDrawed.size(), 2u);
    model().Undo();
    Wait(0.3);
    // Comparing the whole list also proves the order, with the returned card last and so on top.
    EXPECT_EQ(stock().ListCardDrawed, waste);
    EXPECT_TRUE(card(C(8, 1)).isFlip());
    EXPECT_TRUE(Touchable(C(8, 1)));
    EXPECT_FALSE(Touchable(C(4, 1)));
    EXPECT_NEAR(At(C(8, 1)).x, model().PositionDraw.x, 1e-4);
    EXPECT_EQ(card(C(8, 1)).Collum(), 12);
    EXPECT_EQ(model().Collums[0], std::vector<int>{C(9, 2)});
}

TEST_F(UndoView, NothingToUndoAfterANewDeal) {
    Deal();
    TapStock();
    Wait(0.5);
    // Without a recorded move here, the undo after the new deal would pass without testing
    // anything.
    ASSERT_FALSE(model().m_Undo.empty());
    table().ResetTable();
    table().CHIABAI();
    Wait(2.6);
    std::vector<plat::Vec3> before;
    for (int v = 0; v < 52; ++v) before.push_back(At(v));
    table().HandleUndo();
    Wait(0.3);
    for (int v = 0; v < 52; ++v) ExpectAt(At(v), before[v], "card " + std::to_string(v));
    // 52 cards less the 28 dealt to the columns (1 + 2 + ... + 7) leaves 24, so the earlier draw
    // has not been replayed backwards.
    EXPECT_EQ(stock().ListCardResult.size(), 24u);
}

}  // namespace
}  // namespace table_test
