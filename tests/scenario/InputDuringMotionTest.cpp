// The whole game taking input at moments when the table is not open to it: before and during the deal,
// in the short gathering after New game, and during the celebration. Such input changes nothing, and
// the next deal is whole.
#include <gtest/gtest.h>

#include "engine/Compute.h"
#include "play/PlayGameController.h"
#include "support/BoardCheck.h"
#include "support/GameFixture.h"

using testing_support::CheckBoard;
using testing_support::GameFixture;

namespace {

constexpr double kFirstDealSeconds = 4.5;  // 2 s before the deal, then seven columns and the last turn
constexpr double kNextDealSeconds = 3.6;   // the gathering, 0.6 s, the deal and its last turn

void ExpectFreshDeal(GameFixture& f, const std::string& where) {
    const auto g = f.Game();
    EXPECT_FALSE(g["chiaBai"].get<bool>()) << where;
    EXPECT_EQ(g["stock"].size(), 24u) << where;
    EXPECT_TRUE(g["waste"].empty()) << where;
    EXPECT_EQ(g["moveCount"].get<int>(), 0) << where;
    EXPECT_TRUE(g["undo"].empty()) << where;
    EXPECT_EQ(g["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6})) << where;
    CheckBoard(g, where, true);
}

TEST(InputDuringTheDeal, StockTapsBeforeTheFirstDealHasLandedAreIgnored) {
    // The deal starts 2 s in and lands at about 4.2 s.
    for (int frame : {1, 30, 119, 121, 130, 160, 200, 240}) {
        const std::string where = "a stock tap at frame " + std::to_string(frame);
        GameFixture f(7, GameData::eModeDraw::ThreeCard);
        f.Frames(frame);
        f.TapStock(f.Game());
        f.Wait(kFirstDealSeconds);
        ExpectFreshDeal(f, where);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(InputDuringTheDeal, StockTapsAfterNewGameWaitForTheNextDeal) {
    // With the old stock empty or full; during the 0.1 s gathering, the pause and the deal.
    for (bool emptyStock : {true, false}) {
        for (int frame : {0, 1, 2, 3, 4, 6, 20, 40, 60, 90, 120}) {
            const std::string where = std::string(emptyStock ? "empty" : "full") + " stock, a tap " +
                                      std::to_string(frame) + " frames after New game";
            GameFixture f(9, GameData::eModeDraw::ThreeCard);
            f.Wait(kFirstDealSeconds);
            for (int k = 0; emptyStock && k < 8; ++k) {
                f.TapStock(f.Game());
                f.Wait(0.45);
            }
            ASSERT_EQ(f.Game()["stock"].empty(), emptyStock) << where;
            f.TapButton(f.Game(), "NewGame");
            f.Frames(frame);
            f.TapStock(f.Game());
            f.Wait(kNextDealSeconds);
            ExpectFreshDeal(f, where);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(InputDuringTheCelebration, TheTableAndTheStockStayShutUntilNewGame) {
    GameFixture f(12, GameData::eModeDraw::OneCard);
    f.Wait(kFirstDealSeconds);
    for (int k = 0; k < 3; ++k) {  // some cards in the waste, some in the stock
        f.TapStock(f.Game());
        f.Wait(0.45);
    }
    ASSERT_NE(PlayGameController::instance, nullptr);
    PlayGameController::instance->ShowWin();
    f.Wait(0.3);  // the result popup opens; its next button goes on to the celebration
    f.TapButton(f.Game(), "OnButtonNextClick");
    f.Wait(0.3);
    auto g = f.Game();
    ASSERT_TRUE(g["isShowAnimation"].get<bool>());
    const nlohmann::json before = {g["collums"], g["stock"], g["waste"], g["undo"], g["moveCount"]};
    // Every card where it flies or lies, and the stock, twice over the first phase.
    for (int round = 0; round < 2; ++round) {
        for (int v = 0; v < 52; v += 3) {
            g = f.Game();
            f.Tap(g["cards"][v]["px"].get<float>(), g["cards"][v]["py"].get<float>());
        }
        f.TapStock(f.Game());
        f.Wait(0.3);
    }
    g = f.Game();
    EXPECT_TRUE(g["isShowAnimation"].get<bool>());
    EXPECT_EQ((nlohmann::json{g["collums"], g["stock"], g["waste"], g["undo"], g["moveCount"]}), before)
        << "the celebration took no move";
    for (auto& c : g["cards"]) EXPECT_FALSE(c["touch"].get<bool>()) << "card " << c["value"];
    ASSERT_TRUE(g["buttons"]["NewGame"]["interactable"].get<bool>());
    f.TapButton(g, "NewGame");  // still ends the celebration
    f.Wait(kNextDealSeconds);
    EXPECT_FALSE(f.Game()["isShowAnimation"].get<bool>());
    ExpectFreshDeal(f, "the deal after the celebration");
}

}  // namespace
