// The auto-win run and the celebration.
#include "TableFixture.h"

namespace table_test {
namespace {

using EndAnimation = TableTest;

TEST_F(EndAnimation, AutoWinSendsEveryRemainingCardToTheFoundationOfItsSuit) {
    // Hearts and clubs started on foundations 8 and 7; the other two foundations are still empty.
    std::vector<std::vector<int>> places(11);
    places[8] = {C(0, 0), C(1, 0)};
    places[7] = {C(0, 2)};
    places[0] = {C(12, 1), C(11, 2)};
    places[3] = {C(7, 3)};
    const std::vector<int> waste{C(5, 1), C(0, 3)};
    LayOut(places, {}, waste);
    const std::vector<int> stockCards = stock().ListCardResult;
    ASSERT_EQ(stockCards.size(), 52u - 3 - 3 - 2);
    table().RunAutoWin();
    for (int v : stockCards) EXPECT_TRUE(card(v).isFlip()) << "turned at once: " << v;
    EXPECT_TRUE(stock().ListCardDrawed.empty());
    EXPECT_TRUE(stock().ListCardResult.empty());
    EXPECT_FALSE(stock().m_Box->enabled());
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(model().Collums[c].empty());
    // Empty foundations took the suits nobody held, lowest first: 9 -> suit 1, 10 -> suit 3.
    const int foundationOfSuit[4] = {8, 9, 7, 10};
    for (int s = 0; s < 4; ++s) {
        std::vector<int> suit;
        for (int r = 0; r < 13; ++r) suit.push_back(C(r, s));
        EXPECT_EQ(model().Collums[foundationOfSuit[s]], suit) << "the model books every card home at once";
    }
    // The waste, the stock and the three tableau cards fly, the last for 0.1 + 0.02 x 49 s.
    const size_t flights = waste.size() + stockCards.size() + 3;
    ASSERT_EQ(flights, 49u);
    Wait(0.1 + 0.02 * 48);
    EXPECT_GT(std::abs(At(C(12, 3)).x - Base(10).x), 1e-3) << "the king of suit 3 is the last to land";
    Wait(0.02 + 1.0 / 60);
    for (int v = 0; v < 52; ++v) {
        const plat::Vec2 base = Base(foundationOfSuit[v % 4]);
        if (v == C(0, 0) || v == C(1, 0) || v == C(0, 2)) continue;  // already home, not moved
        EXPECT_NEAR(At(v).x, base.x, 1e-4) << v;
        EXPECT_NEAR(At(v).y, base.y, 1e-4) << v;
        // Landed, each card takes its slot on the foundation: a higher card in front.
        EXPECT_EQ(card(v).Collum(), foundationOfSuit[v % 4]) << v;
        EXPECT_EQ(card(v).Index(), v / 4) << v;
        EXPECT_FLOAT_EQ(At(v).z, -(v / 4)) << v;
    }
}

TEST_F(EndAnimation, TheCelebrationGathersTheSuitsThenTurnsThePilesOnePointOn) {
    Deal();
    table().ShowAnimationWIn();
    EXPECT_TRUE(table().isShowAnimation);
    EXPECT_EQ(table().CardValues[0], 51);
    Wait(5.2);  // 52 flights of 0.1 s, one after another
    const Rectange& r = table().rectange;
    // Point 0 (above the centre) holds 51, 47, ..., 3, the ace of value 3 in front.
    for (int k = 0; k < 13; ++k) {
        const int v = 51 - 4 * k;
        EXPECT_NEAR(At(v).x, r.ListPos[0].x, 1e-4) << v;
        EXPECT_NEAR(At(v).y, r.ListPos[0].y, 1e-4) << v;
    }
    EXPECT_LT(At(3).z, At(7).z);
    EXPECT_NEAR(At(0).x, r.ListPos[3].x, 1e-4) << "suit 0 gathers on the left";
    Wait(1.8);
    EXPECT_NEAR(At(3).x, r.ListPos[1].x, 1e-4) << "the pile above moved to the right";
    EXPECT_NEAR(At(3).y, r.ListPos[1].y, 1e-4);
    EXPECT_NEAR(At(0).x, r.ListPos[0].x, 1e-4) << "the left pile moved up";
    EXPECT_NEAR(At(0).y, r.ListPos[0].y, 1e-4);
    for (const auto& list : r.ListResult) EXPECT_TRUE(list.empty()) << "emptied when the last card arrived";
}

TEST_F(EndAnimation, StoppingTheCelebrationHalfWayLeavesNothingMoving) {
    Deal();
    table().ShowAnimationWIn();
    Wait(2.0);
    table().StopAnimation();
    EXPECT_FALSE(table().isShowAnimation);
    Wait(0.2);  // the flight under way ends
    std::vector<plat::Vec3> still;
    for (int v = 0; v < 52; ++v) still.push_back(At(v));
    Wait(6.0);
    for (int v = 0; v < 52; ++v) ExpectAt(At(v), still[v], "card " + std::to_string(v));
    // The next deal re-arms it from the first card.
    table().ResetTable();
    table().CHIABAI();
    Wait(2.6);
    EXPECT_TRUE(table().rectange.isDraw);
    EXPECT_EQ(table().rectange.index, 0);
}

}  // namespace
}  // namespace table_test
