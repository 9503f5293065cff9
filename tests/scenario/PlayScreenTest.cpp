// The play screen as a player meets it: the clock and move texts, the lose popup's two buttons, the
// declined auto-win offer turning the undo button into the auto-win button, and keys that do nothing
// without --dev-keys.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "play/PlayGameController.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

namespace {

bool HasPopup(const nlohmann::json& g, const std::string& name) {
    for (auto& p : g["popups"])
        if (p == name) return true;
    return false;
}

class PlayScreen : public ::testing::Test {
  protected:
    PlayScreen() : f(11) { f.Wait(4.3); }
    GameFixture f;
};

TEST_F(PlayScreen, ClockStartsAtTheFirstCardTouchNotAtAStockTap) {
    auto g = f.Game();
    EXPECT_EQ(g["timeText"], " 00:00");
    f.TapStock(g);
    f.Wait(2.0);
    g = f.Game();
    EXPECT_EQ(g["time"], 0) << "a draw does not start the clock";
    EXPECT_EQ(g["moveCount"], 1);
    EXPECT_EQ(g["moveText"], "1");
    f.TapCard(g, g["collums"][0][0].get<int>());  // pressing a card starts it, even if nothing moves
    f.Wait(2.0);
    g = f.Game();
    EXPECT_EQ(g["time"], 3) << "one second at once, then one per second";
    EXPECT_EQ(g["timeText"], " 00:03");
    EXPECT_EQ(PlayGameController::FormatTime(75), " 01:15");
    EXPECT_EQ(PlayGameController::FormatTime(6000), " 100:00");
}

TEST_F(PlayScreen, LosePopupCloseKeepsTheTableAndNewDealDealsAgain) {
    auto before = f.Game();
    PlayGameController::instance->ShowLose();
    f.Wait(0.3);
    auto g = f.Game();
    ASSERT_TRUE(HasPopup(g, "LosePopUp"));
    EXPECT_FALSE(g["buttons"]["Hint"]["interactable"].get<bool>());
    EXPECT_FALSE(g["buttons"]["NewGame"]["interactable"].get<bool>());
    f.TapButton(g, "HideLosePopUp");
    f.Wait(0.3);
    g = f.Game();
    EXPECT_FALSE(HasPopup(g, "LosePopUp"));
    EXPECT_EQ(g["collums"], before["collums"]);

    PlayGameController::instance->ShowLose();
    f.Wait(0.3);
    f.TapButton(f.Game(), "RunLose");
    f.Wait(0.3);
    g = f.Game();
    EXPECT_FALSE(HasPopup(g, "LosePopUp"));
    EXPECT_EQ(g["moveCount"], 0);
    f.Wait(0.6 + 2.2);
    g = f.Game();
    EXPECT_NE(g["collums"], before["collums"]) << "a new deal";
    EXPECT_EQ(g["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(g["buttons"]["Hint"]["interactable"].get<bool>());
}

TEST_F(PlayScreen, DecliningTheAutoWinTurnsUndoIntoTheAutoWinButtonAndTheClockStaysStill) {
    f.TapCard(f.Game(), f.Game()["collums"][0][0].get<int>());  // the clock runs
    f.Wait(1.5);
    PlayGameController::instance->ShowAutoWin();
    f.Wait(0.3);
    auto g = f.Game();
    ASSERT_TRUE(HasPopup(g, "AutoWinPopUp"));
    f.TapButton(g, "HideAutoPopUp");
    f.Wait(0.3);
    g = f.Game();
    EXPECT_FALSE(HasPopup(g, "AutoWinPopUp"));
    EXPECT_TRUE(g["isAuto"].get<bool>());
    EXPECT_TRUE(g["buttons"]["Undo"]["interactable"].get<bool>());
    const int clock = g["time"].get<int>();
    f.Wait(3.0);
    EXPECT_EQ(f.Game()["time"], clock) << "nothing restarts the clock in this deal";

    f.TapButton(f.Game(), "Undo");  // now it finishes the game
    f.Wait(1.0);
    g = f.Game();
    // The offer was forced while cards lay face down: the run still turns up the stock and the waste.
    ASSERT_EQ(g["waste"].size(), 24u);
    for (auto& v : g["waste"]) EXPECT_TRUE(g["cards"][v.get<int>()]["faceUp"].get<bool>()) << v;
    f.Wait(1.2);
    EXPECT_TRUE(f.Game()["isShowAnimation"].get<bool>()) << "the win goes on to the celebration";
}

TEST_F(PlayScreen, SpaceAndCDoNothingWithoutDevKeys) {
    plat::Input::Get().QueueKey("space");
    plat::Input::Get().QueueKey("c");
    f.Wait(2.0);
    auto g = f.Game();
    EXPECT_FALSE(g["isShowAnimation"].get<bool>());
    EXPECT_TRUE(g["popups"].empty());
    EXPECT_TRUE(g["buttons"]["NewGame"]["interactable"].get<bool>());
}

}  // namespace
