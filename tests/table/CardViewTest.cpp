// One card view: where its column code and index put it, its pictures, and when it takes touches.
#include "TableFixture.h"

namespace table_test {
namespace {

using CardView = TableTest;

// Index 3 is used in all three parts, so the column alone decides the placement: a tableau column
// drops the card 3 steps of CARD_RATIO, a foundation keeps it on the base, and column 12 leaves x
// and y alone.
TEST_F(CardView, IndexPlacesTheCardByItsColumn) {
    table().InitTable();
    const float r = GameData::CARD_RATIO;
    Card& a = card(5);
    a.SetCollum(2);
    a.SetIndex(3);
    ExpectAt(At(5), {Base(2).x, Base(2).y - 3 * r, -3}, "tableau column 2");
    a.SetCollum(8);
    a.SetIndex(3);
    ExpectAt(At(5), {Base(8).x, Base(8).y, -3}, "foundation 8: all cards on the base");
    // Starting from depth 0 at an arbitrary spot shows that x and y are kept and that the -3 comes
    // from the index.
    a.node()->SetWorldPosition({1.25f, -2.5f, 0});
    a.SetCollum(12);
    a.SetIndex(3);
    ExpectAt(At(5), {1.25f, -2.5f, -3}, "stock or waste: only the depth follows");
}

TEST_F(CardView, ResetCardSendsTheCardBehindEverythingWhereItIs) {
    Deal();
    const int v = table().CardValues[27];  // the top card of column 6, face up
    ASSERT_TRUE(card(v).isFlip());
    card(v).ShowHint();
    // A width of 0.3 stands for a card caught in the middle of its turn; without the undoing it
    // would stay narrow.
    card(v).node()->SetLocalScale({0.3f, GameData::CARD_SCALE});
    const plat::Vec3 before = At(v);
    card(v).ResetCard();
    ExpectAt(At(v), {before.x, before.y, 1}, "same place, behind everything");
    EXPECT_FALSE(card(v).isFlip());
    EXPECT_EQ(card(v).Collum(), 12);
    EXPECT_EQ(card(v).Index(), -1);
    EXPECT_FALSE(card(v).m_Border->activeSelf());
    EXPECT_FLOAT_EQ(ScaleX(v), GameData::CARD_SCALE) << "a half-done turn is undone";
    EXPECT_EQ(Picture(v), "back0");
}

TEST_F(CardView, PicturesFollowTheFaceAndTheChosenBack) {
    table().InitTable();
    Card& c = card(9);
    ASSERT_FALSE(c.isFlip());
    c.SetCardBack(4);
    EXPECT_EQ(Picture(9), "back0") << "choosing a back alone changes nothing on screen";
    c.ChangeBackGround();
    EXPECT_EQ(Picture(9), "back4");
    c.SetValue(9);
    EXPECT_EQ(Picture(9), "face9") << "setting the value shows the face, even face down";
    c.SetisFlip(false);
    EXPECT_EQ(Picture(9), "back4");
    c.Open();
    EXPECT_EQ(Picture(9), "face9");
    c.SetCardBack(99);
    c.Default();
    EXPECT_EQ(Picture(9), "back0") << "an unknown back falls back to the first";
}

TEST_F(CardView, FaceDownCardsAndABlockedTableTakeNoTouch) {
    Deal();
    // Column 6 takes deck positions 21 to 27, bottom first, so 21 is face down and 27 is the open
    // top card.
    const int hidden = table().CardValues[21], top = table().CardValues[27];
    ASSERT_FALSE(card(hidden).isFlip());
    TapCard(hidden);
    EXPECT_TRUE(model().isFirstTouch) << "a face-down card does not even start the clock";
    // The same open card is tapped with the switch off and then on, so the switch alone explains
    // the refusal: no clock start, no undo step.
    Config::IsClickCard = false;
    TapCard(top);
    EXPECT_TRUE(model().isFirstTouch);
    EXPECT_TRUE(model().m_Undo.empty());
    Config::IsClickCard = true;
    TapCard(top);
    EXPECT_FALSE(model().isFirstTouch);
}

}  // namespace
}  // namespace table_test
