// Drags, drops and turn-overs as the player sees them, and how card input is switched meanwhile.
#include "TableFixture.h"

namespace table_test {
namespace {

using Moves = TableTest;

TEST_F(Moves, ADraggedRunIsLiftedInFrontOfEverythingUntilTheDrop) {
    const int hidden = C(2, 1), nine = C(8, 0), eight = C(7, 2), seven = C(6, 1);
    LayOut({{}, {}, {}, {hidden, nine, eight, seven}, {}, {C(9, 3)}}, {0, 0, 0, 1});
    PressAndDrag(nine, {0.5f, -1.f});
    EXPECT_FLOAT_EQ(At(nine).z, -60);
    EXPECT_FLOAT_EQ(At(eight).z, -61);
    EXPECT_FLOAT_EQ(At(seven).z, -62);
    EXPECT_NEAR(At(nine).x, 0.5f, 1e-3) << "the run follows the finger";
    EXPECT_NEAR(At(eight).y, At(nine).y - GameData::CARD_RATIO, 1e-4);
    const plat::Vec2 target = Base(5);
    const plat::Vec2 q = Screen(target);
    t->Move(q.x, q.y);
    Frames(3);
    EXPECT_FLOAT_EQ(At(seven).z, -62) << "the depth stays while dragged";
    Release(target);
    // The deepest card lands after 0.082 s, the last after 0.086 s; then the uncovered card turns.
    Wait(0.1);
    const float r = GameData::CARD_RATIO;
    ExpectAt(At(nine), {target.x, target.y - r, -1}, "nine under the ten");
    ExpectAt(At(seven), {target.x, target.y - 3 * r, -3}, "seven");
    EXPECT_EQ(card(seven).Collum(), 5);
    EXPECT_EQ(card(seven).Index(), 3);
    EXPECT_EQ(model().Collums[5], (std::vector<int>{C(9, 3), nine, eight, seven}));
    // The card left behind narrows for 0.15 s, shows its face, widens for 0.15 s, and cannot be touched
    // until it is open; the other cards take touches as soon as the run has landed.
    Wait(0.1);
    EXPECT_FALSE(card(hidden).isFlip());
    EXPECT_LT(ScaleX(hidden), GameData::CARD_SCALE);
    EXPECT_TRUE(Touchable(nine));
    Wait(0.05);
    EXPECT_TRUE(card(hidden).isFlip());
    EXPECT_FALSE(Touchable(hidden));
    Wait(0.15);
    EXPECT_FLOAT_EQ(ScaleX(hidden), GameData::CARD_SCALE);
    EXPECT_TRUE(Touchable(hidden));
    EXPECT_TRUE(table().Result.empty());
    EXPECT_FALSE(table().isDrag);
}

TEST_F(Moves, ADropOnAFoundationStacksOnItsBase) {
    const int ace = C(0, 2), two = C(1, 2);
    LayOut({{C(12, 0), two}, {C(12, 1)}, {}, {}, {}, {}, {}, {}, {ace}});
    PressAndDrag(two, Base(8));
    Release(Base(8));
    Wait(0.1);
    ExpectAt(At(two), {Base(8), -1}, "on the foundation's base, in front of the ace");
    EXPECT_EQ(card(two).Collum(), 8);
}

TEST_F(Moves, ARefusedRunSnapsBackAtOnceWithOneWrongSoundPerCard) {
    WithSound();
    std::vector<int> col3{C(12, 3), C(11, 3), C(10, 3), C(9, 3), C(8, 0), C(7, 2), C(6, 1)};
    LayOut({{}, {}, {}, col3}, {0, 0, 0, 4});
    SoundCount("wrong");
    PressAndDrag(C(8, 0), {-3.f, -6.f});  // far from any place that would take it
    Release({-3.f, -6.f});
    EXPECT_EQ(SoundCount("wrong"), 3);
    const float r = GameData::CARD_RATIO;
    for (int i = 0; i < 3; ++i)
        ExpectAt(At(col3[4 + i]), {Base(3).x, Base(3).y - r * (4 + i), static_cast<float>(-(4 + i))}, "home");
    EXPECT_TRUE(model().m_Undo.empty());
    EXPECT_TRUE(table().Result.empty());
}

TEST_F(Moves, ARefusedWasteCardGoesBackToTheWaste) {
    const std::vector<int> waste{C(3, 0), C(4, 1), C(9, 2)};
    LayOut({{C(12, 0)}}, {}, waste);
    const plat::Vec3 before = At(waste[2]);
    PressAndDrag(waste[2], {-3.f, -6.f});
    Release({-3.f, -6.f});
    ExpectAt(At(waste[2]), before, "same spot and depth");
    EXPECT_EQ(stock().ListCardDrawed, waste);
}

TEST_F(Moves, AWasteCardPlayedByTapLeavesTheFanWithANewTop) {
    WithSound();
    const std::vector<int> waste{C(3, 0), C(4, 1), C(5, 2), C(8, 1)};
    LayOut({{C(9, 2)}}, {}, waste);
    TapCard(C(8, 1), 3);  // held a few frames over itself: still a tap
    EXPECT_EQ(SoundCount("card"), 1);
    Wait(0.1);
    EXPECT_EQ(model().Collums[0], (std::vector<int>{C(9, 2), C(8, 1)}));
    EXPECT_EQ(stock().ListCardDrawed, (std::vector<int>{C(3, 0), C(4, 1), C(5, 2)}));
    EXPECT_EQ(card(C(8, 1)).Collum(), 0);
    Wait(0.25);
    EXPECT_NEAR(At(C(5, 2)).x, model().PositionDraw.x, 1e-4) << "the previous card is the top again";
    EXPECT_TRUE(Touchable(C(5, 2)));
    EXPECT_FALSE(Touchable(C(4, 1)));
    ASSERT_EQ(model().m_Undo.size(), 1u);
    EXPECT_EQ(model().m_Undo[0].Collum, 12);
}

TEST_F(Moves, TurningUpTheLastHiddenCardBlocksInputAtOnce) {
    const int hidden = C(4, 2), queen = C(11, 0);
    LayOut({{C(12, 2)}, {hidden, queen}, {C(3, 1)}}, {0, 1});
    TapCard(queen);
    // The model already booked the turn and offered the auto-win; until the run lands nothing is touchable.
    EXPECT_TRUE(model().ChecAutokWin());
    EXPECT_FALSE(Touchable(C(3, 1)));
    EXPECT_FALSE(stock().m_Box->enabled());
    Wait(0.5);
    EXPECT_TRUE(card(hidden).isFlip());
    EXPECT_TRUE(Touchable(C(3, 1)));
    EXPECT_TRUE(Touchable(hidden));
}

TEST_F(Moves, TheFiftySecondCardOnTheFoundationsBlocksEveryCard) {
    std::vector<std::vector<int>> places(11);
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            if (!(s == 1 && r == 12)) places[7 + s].push_back(C(r, s));
    places[0] = {C(12, 1)};
    LayOut(places);
    TapCard(C(12, 1));
    EXPECT_EQ(model().Collums[8].size(), 13u);
    for (int v = 0; v < 52; ++v) EXPECT_FALSE(Touchable(v)) << v;
    EXPECT_FALSE(stock().m_Box->enabled());
    Wait(0.2);
    table().EnablekAllCard();
    for (int v = 0; v < 52; ++v) EXPECT_TRUE(Touchable(v)) << v;
    EXPECT_TRUE(stock().m_Box->enabled());
}

}  // namespace
}  // namespace table_test
