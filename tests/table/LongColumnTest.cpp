// A long tableau column on a squat screen: it steps closer (its face-down cards first) so that its last
// card stays whole above the bottom bar, cards dropped on it land where it is drawn, and it opens up
// again once it is short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/control/StateDump.h"
#include "support/GameFixture.h"
#include "table/Card.h"
#include "table/DrawCard.h"
#include "table/Table.h"

using testing_support::GameFixture;

namespace {

int C(int rank, int suit) {
    return rank * 4 + suit;
}

// Puts the board model and the card views in a chosen position: tableau columns as listed (`flip` face
// down at the bottom of each), everything else in the stock.
void LayOut(const std::vector<std::vector<int>>& columns, const std::vector<int>& flip) {
    Compute& model = *Compute::m_Instance;
    Table& table = *Table::m_Instance;
    std::vector<bool> used(GameData::NUMBER_CARD, false);
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        model.Collums[c] = c < static_cast<int>(columns.size()) ? columns[c] : std::vector<int>{};
        if (c < GameData::NUMBER_COLLUM) model.CardFlip[c] = c < static_cast<int>(flip.size()) ? flip[c] : 0;
    }
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        for (int i = 0; i < static_cast<int>(columns[c].size()); ++i) {
            Card& card = *table.Cards[columns[c][i]];
            used[columns[c][i]] = true;
            card.SetCollum(c);
            card.SetIndex(i);
            card.SetisFlip(i >= model.CardFlip[c]);
            card.TurnInteractable(true);
        }
    model.UpdateAllCollum();
    std::vector<int> rest;
    for (int v = 0; v < GameData::NUMBER_CARD; ++v)
        if (!used[v]) rest.push_back(v);
    for (int k = 0; k < static_cast<int>(rest.size()); ++k) {
        Card& card = *table.Cards[rest[k]];
        card.ResetCard();
        card.node()->SetWorldPosition({model.PositionOrigin, 0});
        card.SetIndex(k);
    }
    table.m_CardDraw->InitCardDraw(rest);
    model.m_Undo.clear();
}

struct Bar {
    float top;  // pixel row where the bottom bar begins
};

Bar BottomBar(GameFixture& f) {
    const nlohmann::json state = plat::DumpState(*f.t.rt);
    for (auto& n : state["nodes"])
        if (n["path"] == "Canvas/PlayGame/BottomBar")
            return {n["py"].get<float>() - n["ph"].get<float>() / 2};
    ADD_FAILURE() << "no bottom bar";
    return {0};
}

// Every card of the column lies on its slot: under the column's first card, in order, the steps below
// face-down cards alike and those below face-up cards alike, none larger than the usual step; the last
// card whole above the bar.
void ExpectColumnFits(GameFixture& f, int collum, const char* when) {
    SCOPED_TRACE(when);
    const auto g = f.Game();
    const auto& list = g["collums"][collum];
    const int faceDown = g["cardFlip"][collum].get<int>();
    const float base = Compute::m_Instance->PosCollums[collum].y;
    const float ratio = GameData::CARD_RATIO;
    float downStep = -1, upStep = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const auto& card = g["cards"][list[i].get<int>()];
        EXPECT_EQ(card["collum"].get<int>(), collum) << i;
        EXPECT_EQ(card["index"].get<int>(), i) << i;
        EXPECT_NEAR(card["x"].get<float>(), Compute::m_Instance->PosCollums[collum].x, 2e-3) << i;
        EXPECT_NEAR(card["z"].get<float>(), -i, 2e-3) << i;
        if (i == 0) {
            EXPECT_NEAR(card["y"].get<float>(), base, 2e-3);
            continue;
        }
        const float step = g["cards"][list[i - 1].get<int>()]["y"].get<float>() - card["y"].get<float>();
        EXPECT_GT(step, 0.f) << i;
        EXPECT_LE(step, ratio + 2e-3f) << i;
        float& same = i - 1 < faceDown ? downStep : upStep;
        if (same < 0)
            same = step;
        else
            EXPECT_NEAR(step, same, 2e-3) << i;
    }
    if (downStep > 0 && upStep > 0) EXPECT_LE(downStep, upStep + 2e-3f) << "face-down cards give way first";
    const auto& last = g["cards"][list.back().get<int>()];
    const float cardHeightPx = f.t.scene().screenWidth() / 8.f * 1.4f;
    EXPECT_LE(last["py"].get<float>() + cardHeightPx / 2, BottomBar(f).top) << "the last card is whole";
}

// The play of one long column on a screen of the given size.
void PlayALongColumn(int width, int height) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    GameFixture f(7, GameData::eModeDraw::OneCard, width, height);
    f.Wait(4.3);
    // Column 0: six face-down clubs under a run from the king of spades down to the three of spades.
    std::vector<int> column = {C(0, 2), C(1, 2), C(2, 2), C(3, 2), C(4, 2), C(5, 2)};
    for (int r = 12; r >= 2; --r) column.push_back(C(r, r % 2 == 0 ? 3 : 0));
    const int two = C(1, 0);
    LayOut({column, {two}}, {6, 0});
    f.Frames(1);
    ExpectColumnFits(f, 0, "laid out, 17 cards");

    f.TapCard(f.Game(), two);  // the red two goes onto the black three
    f.Wait(0.5);
    ASSERT_EQ(f.Game()["collums"][0].size(), 18u);
    ExpectColumnFits(f, 0, "a card dropped on it, 18 cards");

    f.TapCard(f.Game(), C(12, 3));  // the king's run goes to the empty column 1
    f.Wait(0.8);
    auto g = f.Game();
    ASSERT_EQ(g["collums"][0].size(), 6u);
    ASSERT_EQ(g["collums"][1].size(), 12u);
    ExpectColumnFits(f, 1, "the run on its new column");
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(g["cards"][g["collums"][0][i - 1].get<int>()]["y"].get<float>() -
                        g["cards"][g["collums"][0][i].get<int>()]["y"].get<float>(),
                    GameData::CARD_RATIO, 2e-3)
            << "the short column opens up again, card " << i;

    f.TapButton(f.Game(), "Undo");
    f.Wait(0.8);
    ASSERT_EQ(f.Game()["collums"][0].size(), 18u);
    ExpectColumnFits(f, 0, "the run back by undo");
}

TEST(LongColumn, StepsCloserAboveTheBarTakesDropsWhereItIsDrawnAndOpensUpAgain) {
    for (auto [w, h] : {std::pair{1536, 2048}, std::pair{1200, 1600}}) PlayALongColumn(w, h);
}

TEST(LongColumn, AHintShowsTheCardWhereTheLongColumnWouldTakeIt) {
    GameFixture f(7, GameData::eModeDraw::OneCard, 1536, 2048);
    f.Wait(4.3);
    std::vector<int> column = {C(0, 2), C(1, 2), C(2, 2), C(3, 2), C(4, 2), C(5, 2)};
    for (int r = 12; r >= 2; --r) column.push_back(C(r, r % 2 == 0 ? 3 : 0));
    const int two = C(1, 0);
    // Every other column holds a card that can go nowhere, so the one hint is the two onto the three.
    LayOut({column, {two}, {C(8, 1)}, {C(8, 2)}, {C(10, 1)}, {C(10, 2)}, {C(6, 1)}}, {6, 0});
    f.Frames(1);
    auto g = f.Game();
    const float fromY = g["cards"][two]["y"].get<float>();
    f.TapButton(g, "Hint");
    float lowest = fromY;
    for (int i = 0; i < 60; ++i) {  // the 0.7 s flight
        f.Frames(1);
        lowest = std::min(lowest, f.Game()["cards"][two]["y"].get<float>());
    }
    f.Wait(0.5);
    EXPECT_NEAR(f.Game()["cards"][two]["y"].get<float>(), fromY, 2e-3) << "the shown card goes back";

    // Where the two lands when it is moved there: the slot the hint showed (the flight is seen up to
    // two frames short of its end, a quarter of a unit at its speed).
    f.TapCard(f.Game(), two);
    f.Wait(0.5);
    g = f.Game();
    ASSERT_EQ(g["cards"][two]["collum"].get<int>(), 0);
    const float landed = g["cards"][two]["y"].get<float>();
    ASSERT_GT(fromY - landed, 5.f);
    EXPECT_GT(lowest, landed - 0.05f) << "the hint never shows the card below the slot it would take";
    EXPECT_LT(lowest, landed + 0.5f) << "the hint shows the card at that slot";
}

}  // namespace
