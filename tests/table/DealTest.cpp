// The first deal, the deal animation, a new game (also in the middle of a deal) and card backs.
#include <numeric>

#include "TableFixture.h"
#include "engine/CardControl.h"

namespace table_test {
namespace {

using TableDeal = TableTest;

TEST_F(TableDeal, InitTableLeavesEveryCardFaceDownOnTheStock) {
    table().InitTable();
    for (int v = 0; v < 52; ++v) {
        EXPECT_FALSE(card(v).isFlip()) << v;
        EXPECT_NEAR(At(v).x, model().PositionOrigin.x, 1e-5) << v;
        EXPECT_NEAR(At(v).y, model().PositionOrigin.y, 1e-5) << v;
    }
    const auto& d = table().CardValues;
    for (int c = 0; c < 7; ++c) {
        // SumNumber gives the deck position of a column's bottom card, 0 + 1 + ... + c: column 3
        // starts at 6 and holds positions 6 to 9.
        const int s = Table::SumNumber(c);
        EXPECT_EQ(model().Collums[c], std::vector<int>(d.begin() + s, d.begin() + s + c + 1))
            << "column " << c;
    }
    EXPECT_EQ(stock().ListCardResult, std::vector<int>(d.begin() + 28, d.end()));
    EXPECT_EQ(stock().ListCardResult.back(), d[51]) << "the last deck position is the top of the stock";
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    // Position 28 lies at depth 0 and position 51 at -23; a smaller z is nearer the viewer, so the
    // top of the stock is drawn in front.
    for (int p = 28; p < 52; ++p) EXPECT_FLOAT_EQ(At(d[p]).z, -(p - 28)) << "stock depth follows its place";
}

TEST_F(TableDeal, ColumnsLandBottomFirstAndTheirTopCardsTurnAfterward) {
    table().InitTable();
    const auto d = table().CardValues;
    table().CHIABAI();
    Wait(0.1);  // column 0's only card flies for 0.15 s
    EXPECT_NE(At(d[0]).y, Base(0).y);
    Wait(0.05);
    ExpectAt(At(d[0]), {Base(0), 0}, "column 0 landed");
    EXPECT_FALSE(card(d[0]).isFlip()) << "its turn starts as column 1 is dealt";
    // This brings the clock to 0.35 s: 0.15 s for column 0 plus the 0.2 s that column 1 needs for
    // its top card.
    Wait(0.2);
    EXPECT_TRUE(card(d[0]).isFlip());
    // Column 1: its bottom card lands at 0.15 s, its top card at 0.2 s after column 0 landed.
    ExpectAt(At(d[1]), {Base(1), 0}, "column 1 bottom");
    ExpectAt(At(d[2]), {Base(1).x, Base(1).y - GameData::CARD_RATIO, -1}, "column 1 top");
    Wait(2.0);
    ASSERT_FALSE(table().ChiaBai) << "the deal has ended";
    EXPECT_TRUE(stock().m_Box->enabled());
    for (int c = 0; c < 7; ++c)
        for (int i = 0; i <= c; ++i) {
            const int v = d[Table::SumNumber(c) + i];
            EXPECT_EQ(card(v).isFlip(), i == c) << "column " << c << " index " << i;
            EXPECT_EQ(card(v).Collum(), c);
            EXPECT_EQ(card(v).Index(), i);
            ExpectAt(At(v), {Base(c).x, Base(c).y - GameData::CARD_RATIO * i, static_cast<float>(-i)},
                     "dealt");
        }
}

TEST_F(TableDeal, ANewGameDuringTheDealStrandsNoCard) {
    table().InitTable();
    table().CHIABAI();
    // After 1 s some cards have left the stock and some are turned, so the reset has to take back
    // both flights and turns.
    Wait(1.0);
    table().ResetTable();
    Wait(0.2);
    for (int v = 0; v < 52; ++v) {
        EXPECT_FALSE(card(v).isFlip()) << v;
        EXPECT_NEAR(At(v).x, model().PositionOrigin.x, 1e-5) << v;
        EXPECT_NEAR(At(v).y, model().PositionOrigin.y, 1e-5) << v;
        EXPECT_EQ(card(v).Collum(), 12);
    }
    EXPECT_FALSE(table().ChiaBai);
    // Another look a second later catches a leftover step of the abandoned deal that would still
    // send a card out.
    Wait(1.0);
    for (int v = 0; v < 52; ++v) EXPECT_NEAR(At(v).y, model().PositionOrigin.y, 1e-5) << "nothing moves on";
    // The next deal runs from the new order already in the model.
    const auto d = table().CardValues;
    // The order is read after the reset, because ResetTable prepares a new one; column 6 is
    // positions 21 to 27, the end 28 being excluded.
    EXPECT_EQ(model().Collums[6], std::vector<int>(d.begin() + 21, d.begin() + 28));
    EXPECT_TRUE(model().m_Undo.empty());
    table().CHIABAI();
    Wait(2.5);
    ExpectAt(At(d[27]), {Base(6).x, Base(6).y - 6 * GameData::CARD_RATIO, -6}, "redealt");
    EXPECT_TRUE(card(d[27]).isFlip());
}

TEST_F(TableDeal, ANewGameDuringAFlightForgetsTheRunInHand) {
    LayOut({{C(8, 0)}, {C(9, 2)}});
    // No wait follows the tap, so the reset comes while the card is on its way under C(9, 2) and
    // the static Result still holds it.
    TapCard(C(8, 0));
    ASSERT_EQ(Table::Result, std::vector<int>{C(8, 0)}) << "still in flight";
    table().ResetTable();
    table().CHIABAI();
    Wait(2.6);
    const int top = table().CardValues[27];
    PressAndDrag(top, {0, -3});
    EXPECT_EQ(Table::Result, std::vector<int>{top}) << "only the card in hand follows the finger";
    Release({0, -3});
}

TEST_F(TableDeal, ACardBackChosenDuringAGameStaysForLaterGames) {
    Deal();
    const int hidden = table().CardValues[21];
    table().ChangeCardBack(6);
    EXPECT_EQ(Picture(hidden), "back6");
    EXPECT_EQ(stock().m_SpriteRender->picture()->name, "back6");
    EXPECT_EQ(table().cardBackIndex, 0) << "the table's own setting is not changed";
    table().ResetTable();
    table().CHIABAI();
    Wait(2.6);
    // Position 21 is again the hidden bottom card of column 6, now in a new order; the back
    // survives because ResetTable does not return to cardBackIndex, which is still 0.
    EXPECT_EQ(Picture(table().CardValues[21]), "back6");
    table().cardBackIndex = 2;  // only InitTable applies it
    EXPECT_EQ(Picture(table().CardValues[21]), "back6");
}

TEST(TableDealPreparation, EveryPreparedDeckIsAPermutationWithSortedHiddenColumns) {
    plat::Log::SetEcho(false);
    std::array<int, GameData::NUMBER_CARD> identity;
    std::iota(identity.begin(), identity.end(), 0);
    Table table;  // not in a scene: Restart only prepares the order when there is no board model
    CardControl(table.CardValues, GameData::eCardControl::Init);
    // The table is reused, so each round starts from the order the round before left behind, and
    // an error that builds up over deals would show.
    for (int round = 0; round < 200; ++round) {
        table.Restart();
        const auto& d = table.CardValues;
        ASSERT_TRUE(std::is_permutation(d.begin(), d.end(), identity.begin())) << "round " << round;
        // Values fall from the bottom up among the hidden cards of column 5 (positions 15 to 19)
        // and column 6 (21 to 26). The loops stop one early because each compares p with p + 1;
        // the open tops at 20 and 27 are left out.
        for (int p = 15; p < 19; ++p) ASSERT_GT(d[p], d[p + 1]) << "round " << round;
        for (int p = 21; p < 26; ++p) ASSERT_GT(d[p], d[p + 1]) << "round " << round;
    }
    plat::Log::SetEcho(true);
}

}  // namespace
}  // namespace table_test
