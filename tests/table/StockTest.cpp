// The stock and the waste: draws in both modes, the fan, the recycle, the tap lock, and their undo.
#include "TableFixture.h"

namespace table_test {
namespace {

using Stock = TableTest;

// The name tells the pile's two looks apart: "back0" while cards are left, "emptyStock" once the
// last one is drawn.
std::string StockPicture(DrawCard& s) {
    return s.m_SpriteRender->picture()->name;
}

TEST_F(Stock, DrawOneFromTheFullStock) {
    GameData::MODEDRAW = GameData::eModeDraw::OneCard;
    Deal();
    const int top = table().CardValues[51];
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, std::vector<int>{top});
    // The deal puts 28 of the 52 cards in the columns, so the stock starts with 24 and one draw
    // leaves 23.
    EXPECT_EQ(stock().ListCardResult.size(), 23u);
    EXPECT_FALSE(card(top).isFlip()) << "it leaves the stock showing its back";
    Wait(0.2);
    EXPECT_NEAR(At(top).x, model().PositionDraw.x, 1e-4);
    EXPECT_NEAR(At(top).y, model().PositionDraw.y, 1e-4);
    // The position is checked 0.2 s after the tap and the face only at 0.3 s, because the turn
    // comes after the flight.
    Wait(0.1);
    EXPECT_TRUE(card(top).isFlip()) << "turned face up on arrival";
    EXPECT_TRUE(Touchable(top));
    ASSERT_EQ(model().m_Undo.size(), 1u);
    const ::Undo& u = model().m_Undo[0];
    // With 24 cards in the stock the top one lies at index 23, counted before the draw removes it.
    EXPECT_EQ(u.Index, 23) << "its place in the stock list of the deal";
    // A draw carries 11 as both source and destination, unlike a waste card played to a column,
    // which is booked with source 12.
    EXPECT_EQ(u.Collum, 11);
    EXPECT_EQ(u.CollumDes, 11);
    EXPECT_EQ(u.ListCard, std::vector<int>{top});
}

TEST_F(Stock, DrawThreeWithThreeLeftEmptiesTheStock) {
    // SetUp has already chosen draw three, so the mode is not set here.
    LayOut({{C(12, 0)}}, {}, {});
    // Leave exactly three cards in the stock.
    std::vector<int>& s = stock().ListCardResult;
    // The copy is needed because a vector must not be assigned from a range of its own elements;
    // it also keeps the values for the checks after the tap has emptied the list.
    const std::vector<int> last3(s.end() - 3, s.end());
    s.assign(last3.begin(), last3.end());
    TapStock();
    for (int v : last3) EXPECT_TRUE(card(v).isFlip()) << "all three turn at once";
    EXPECT_EQ(StockPicture(stock()), "emptyStock");
    EXPECT_FLOAT_EQ(stock().m_SpriteRender->color().a, 0.2f);
    ASSERT_EQ(model().m_Undo.size(), 1u);
    // The first card drawn was the last of three, so its index is 2.
    EXPECT_EQ(model().m_Undo[0].Index, 2);
    EXPECT_EQ(model().m_Undo[0].ListCard, (std::vector<int>{last3[2], last3[1], last3[0]}))
        << "in drawing order";
}

TEST_F(Stock, DrawThreeWithTwoLeftDrawsOneAtATime) {
    WithSound();
    LayOut({{C(12, 0)}});
    std::vector<int>& s = stock().ListCardResult;
    // With king 48 in column 0, the two highest cards left are 50 and 51; the draw takes from the
    // back, so `a` is 51 and `b` is 50.
    s.erase(s.begin(), s.end() - 2);
    const int a = s[1], b = s[0];
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, std::vector<int>{a});
    EXPECT_FALSE(card(a).isFlip()) << "face down in flight";
    EXPECT_EQ(SoundCount("card"), 0) << "this draw makes no card sound";
    Wait(0.31);
    EXPECT_TRUE(card(a).isFlip());
    EXPECT_NE(StockPicture(stock()), "emptyStock");
    // Together with the 0.31 s above this makes about half a second since the tap, more than the
    // 0.4 s lock, so the next tap is heard.
    Wait(0.2);  // past the stock's lock
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed, (std::vector<int>{a, b}));
    EXPECT_EQ(StockPicture(stock()), "emptyStock");
    EXPECT_EQ(model().m_Undo.size(), 2u) << "each draw is its own record";
}

TEST_F(Stock, WasteOfFiveShowsThreeAndOnlyTheNewestIsTouchable) {
    const std::vector<int> waste{C(3, 0), C(4, 1), C(5, 2), C(6, 3), C(7, 0)};
    LayOut({{C(12, 0)}}, {}, waste);
    const float x0 = model().PositionDraw.x, r = GameData::CARDDRAW_RATIO;
    // The newest card lies at the draw position and the two before it one and two steps away;
    // older cards share the last of these places, so cards 0 to 2 coincide.
    const float want[] = {x0 - 2 * r, x0 - 2 * r, x0 - 2 * r, x0 - r, x0};
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(At(waste[j]).x, want[j], 1e-4) << j;
        EXPECT_EQ(Touchable(waste[j]), j == 4) << j;
    }
    // A smaller z is nearer the viewer, so newer cards must cover older ones.
    EXPECT_LT(At(waste[4]).z, At(waste[3]).z);
    EXPECT_LT(At(waste[3]).z, At(waste[2]).z);
}

TEST_F(Stock, TappingTheEmptyStockTurnsTheWasteOverAndUndoBringsItBack) {
    GameData::MODEDRAW = GameData::eModeDraw::OneCard;
    LayOut({{C(12, 0)}});
    std::vector<int>& s = stock().ListCardResult;
    // `s` refers to the live list, so this shortens the stock itself. The ten highest cards
    // besides the king remain: 41 to 47 and 49 to 51, with 51 on top.
    s.erase(s.begin(), s.end() - 10);
    const std::vector<int> stockBefore = s;
    for (int i = 0; i < 10; ++i) {
        TapStock();
        // Longer than the 0.4 s lock, so that none of the ten taps is swallowed.
        Wait(0.45);
    }
    ASSERT_TRUE(stock().ListCardResult.empty());
    const std::vector<int> waste = stock().ListCardDrawed;
    ASSERT_EQ(waste.size(), 10u);
    EXPECT_EQ(StockPicture(stock()), "emptyStock");
    const size_t records = model().m_Undo.size();

    TapStock();
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    // The draws gave a waste running from 51 down to 41; reversed, it is the old stock list, with
    // 51 at the back where the next draw takes it.
    EXPECT_EQ(stock().ListCardResult, stockBefore) << "the first card drawn is on top again";
    for (int v : stockBefore) EXPECT_FALSE(card(v).isFlip());
    EXPECT_EQ(model().m_Undo.size(), records + 1);
    // A draw's record holds the card's stock index, which is zero or more; -1 marks the turning
    // over of the waste.
    EXPECT_EQ(model().m_Undo.back().Index, -1);
    EXPECT_EQ(StockPicture(stock()), "back0");
    EXPECT_FLOAT_EQ(stock().m_SpriteRender->color().a, 1.f) << "the back shows at full strength again";
    EXPECT_TRUE(stock().m_Box->enabled());

    model().Undo();
    Wait(0.3);
    EXPECT_TRUE(stock().ListCardResult.empty());
    EXPECT_EQ(stock().ListCardDrawed, waste);
    for (int v : waste) EXPECT_TRUE(card(v).isFlip());
    EXPECT_NEAR(At(waste.back()).x, model().PositionDraw.x, 1e-4);
    EXPECT_TRUE(Touchable(waste.back()));
    EXPECT_EQ(StockPicture(stock()), "emptyStock");
}

TEST_F(Stock, TapsWithinTheLockAreIgnored) {
    GameData::MODEDRAW = GameData::eModeDraw::OneCard;
    Deal();
    TapStock();
    TapStock();  // two frames later
    EXPECT_EQ(stock().ListCardDrawed.size(), 1u);
    // These 24 frames and the two of the ignored tap bring the time since the first tap past the
    // lock.
    Wait(0.4);
    TapStock();
    EXPECT_EQ(stock().ListCardDrawed.size(), 2u);
}

// Also when the settings switched to draw one during the deal: the undo follows the mode in force, and
// a record of three must still send all three back to the stock, each to the stock's place.
TEST_F(Stock, UndoingAThreeCardDrawGivesTheSameThreeAgain) {
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "draw one switched on before the undo" : "draw three");
        GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
        Deal();
        TapStock();
        // A copy, since the undo empties the live list and the cards are still needed for
        // comparison.
        const std::vector<int> first = stock().ListCardDrawed;
        ASSERT_EQ(first.size(), 3u);
        Wait(0.45);
        if (switched) GameData::MODEDRAW = GameData::eModeDraw::OneCard;
        model().Undo();
        EXPECT_TRUE(stock().ListCardDrawed.empty());
        Wait(0.05);
        EXPECT_TRUE(card(first[0]).isFlip()) << "still face up in flight";
        // Now 0.15 s after the undo: the flights are over and the cards have turned.
        Wait(0.1);
        for (int v : first) {
            EXPECT_FALSE(card(v).isFlip()) << "face down once the last has arrived";
            EXPECT_NEAR(At(v).x, model().PositionOrigin.x, 1e-4);
        }
        EXPECT_EQ(stock().ListCardResult.size(), 24u);
        // A leftover movement from the draw or the undo would carry the cards off again within
        // this time.
        Wait(0.3);
        for (int v : first) EXPECT_NEAR(At(v).x, model().PositionOrigin.x, 1e-4) << "and they stay there";
        // Without this the switched pass would draw a single card, and the comparison with the
        // first three would fail.
        GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
        TapStock();
        EXPECT_EQ(stock().ListCardDrawed, first);
        Wait(0.45);
    }
}

TEST_F(Stock, UndoOfADrawThatEmptiedTheStockShowsTheBackAgain) {
    LayOut({{C(12, 0)}});
    std::vector<int>& s = stock().ListCardResult;
    // Only card 51 stays, so even in draw three the tap takes one card and empties the stock.
    s.erase(s.begin(), s.end() - 1);
    TapStock();
    ASSERT_EQ(StockPicture(stock()), "emptyStock");
    // No wait comes before the undo or the checks: the picture and the list must be right at once,
    // even with the card still in flight.
    model().Undo();
    EXPECT_EQ(StockPicture(stock()), "back0");
    EXPECT_EQ(stock().ListCardResult.size(), 1u);
}

TEST_F(Stock, AStockShutRightAfterATapStaysShutWhenTheTapLockEnds) {
    for (bool recycle : {false, true}) {
        SCOPED_TRACE(recycle ? "a recycle" : "a draw");
        LayOut({{C(12, 0)}}, {}, {C(3, 1), C(4, 1)});
        // An empty list makes the tap turn over the two waste cards instead of drawing, so both
        // kinds of tap are tested against the lock.
        if (recycle) stock().ListCardResult.clear();
        TapStock();
        table().BlockAllCard();  // a win or a loss shuts the table within the 0.4 s lock
        // The wait outlasts the 0.4 s lock, whose end must not switch the stock's touch box back
        // on.
        Wait(0.6);
        EXPECT_FALSE(stock().m_Box->enabled());
        // Only this explicit call may open the stock again, which also shows that the shut state
        // was not permanent.
        table().EnablekAllCard();
        EXPECT_TRUE(stock().m_Box->enabled());
    }
}

}  // namespace
}  // namespace table_test
