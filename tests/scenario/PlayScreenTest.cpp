// The play screen as a player meets it: the clock and move texts, the lose popup's two buttons, the
// declined auto-win offer turning the undo button into the auto-win button, and keys that do nothing
// without --dev-keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/Compute.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/UiGroup.h"
#include "play/PlayGameController.h"
#include "shell/PopUpMsgController.h"
#include "shell/SceneManager.h"
#include "support/BoardCheck.h"
#include "support/GameFixture.h"
#include "table/Card.h"
#include "table/DrawCard.h"
#include "table/Table.h"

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

// The clock's text is put together digit by digit: byte for byte the printed " %02d:%02d" form, so the
// clock shows the same pixels each second.
TEST(ClockText, IsThePrintedFormForEveryValue) {
    for (int t : {-3661, -61, -60, -59, -10, -9, -1}) {
        char want[48];
        std::snprintf(want, sizeof want, " %02d:%02d", t / 60, t % 60);
        EXPECT_EQ(PlayGameController::FormatTime(t), want) << t;
    }
    for (int t = 0; t <= 200000; ++t) {
        char want[48];
        std::snprintf(want, sizeof want, " %02d:%02d", t / 60, t % 60);
        if (PlayGameController::FormatTime(t) != want) {
            ADD_FAILURE() << t << ": " << PlayGameController::FormatTime(t) << " != " << want;
            break;
        }
    }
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

// Closing the lose popup gives the table its touches back, but of the waste only the top card: the
// cards under it (the fan's edges show) must not be picked up from under it. Both draw modes.
TEST(LosePopupClose, LeavesOnlyTheWastesTopCardTouchable) {
    for (const auto mode : {GameData::eModeDraw::OneCard, GameData::eModeDraw::ThreeCard}) {
        GameFixture f(11, mode);
        f.Wait(4.3);
        for (int k = 0; k < 4; ++k) {
            f.TapStock(f.Game());
            f.Wait(0.6);
        }
        ASSERT_GE(f.Game()["waste"].size(), 4u);
        PlayGameController::instance->ShowLose();
        f.Wait(0.3);
        f.TapButton(f.Game(), "HideLosePopUp");
        f.Wait(0.5);
        const auto g = f.Game();
        ASSERT_TRUE(g["popups"].empty());
        testing_support::CheckBoard(g, mode == GameData::eModeDraw::OneCard ? "draw one" : "draw three",
                                    /*touch=*/true);
    }
}

// A win declared while the next deal has not landed yet (the dev key can, at any moment) is no win:
// its popup's Next would start the celebration over the deal about to fly and leave cards in two
// places. Asked at moments through the gathering and the deal after New game.
TEST(WinDeclared, BeforeTheDealHasLandedChangesNothing) {
    GameFixture f(11);
    f.Wait(4.3);
    for (int frames : {1, 5, 30, 50, 120}) {
        f.TapButton(f.Game(), "NewGame");
        f.Frames(frames);
        PlayGameController::instance->ShowWin();
        f.Frames(3);
        const auto shown = f.Game();
        if (HasPopup(shown, "PopupController")) f.TapButton(shown, "OnButtonNextClick");
        f.Wait(6);
        const auto g = f.Game();
        const std::string where = std::to_string(frames) + " frames after New game";
        ASSERT_FALSE(HasPopup(g, "PopupController")) << where;
        // (a deal the solver finds lost shows its quiet notice: the table is still the player's)
        testing_support::CheckBoard(g, where, /*touch=*/true);
        EXPECT_FALSE(HasPopup(shown, "PopupController")) << where;
        if (::testing::Test::HasFailure()) return;
    }
}

int C(int rank, int suit) {
    return rank * 4 + suit;
}

// Lays out a whole deal by hand in the running game: places 0..10 as listed, `flip` face-down cards at
// the bottom of each tableau column, stock and waste empty. Every card must be listed once.
void LayOut(const std::vector<std::vector<int>>& places, const std::vector<int>& flip) {
    Table& table = *Table::m_Instance;
    Compute& model = *Compute::m_Instance;
    for (auto& list : model.Collums) list.clear();
    model.CardFlip.fill(0);
    for (int c = 0; c < static_cast<int>(places.size()); ++c) {
        model.Collums[c] = places[c];
        const int down = c < static_cast<int>(flip.size()) ? flip[c] : 0;
        if (c < GameData::NUMBER_COLLUM) model.CardFlip[c] = down;
        for (int i = 0; i < static_cast<int>(places[c].size()); ++i) {
            Card& card = *table.Cards[places[c][i]];
            card.SetCollum(c);
            card.SetIndex(i);
            card.SetisFlip(c >= GameData::NUMBER_COLLUM || i >= down);
            card.TurnInteractable(true);
        }
    }
    model.UpdateAllCollum();
    model.m_Undo.clear();
    table.m_CardDraw->InitCardDraw({});
    table.m_CardDraw->EndDraw();
}

int Count(const std::vector<std::string>& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// A popup asked for again while its closing clip plays (two quick taps) opens and stays open: the end
// of the close does not take it away after the new opening.
TEST_F(PlayScreen, APopupShownAgainWhileItClosesStaysOpen) {
    PlayGameController* p = PlayGameController::instance;
    PopUpMsgController* msg = SceneManager::instance->PopUpMsgController;
    struct Case {
        const char* name;
        std::function<void()> show, hide;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"the lose popup", [p] { p->ShowLose(); }, [p] { p->HideLosePopUp(); },
         [p] { return p->LosePopUp->activeSelf(); }},
        {"the auto-win offer", [p] { p->ShowAutoWin(); }, [p] { p->HideAutoPopUp(); },
         [p] { return p->AutoWinPopUp->activeSelf(); }},
        {"the message popup", [msg] { msg->ShowPopUp("A message", 0); }, [msg] { msg->HidePopUp(); },
         [msg] {
             // In sight: at its place, not only at full alpha somewhere out of view.
             return msg->Alpha->alpha() == 1.f && msg->Alpha->node()->localPosition().x == 0.f;
         }},
    };
    for (const Case& c : cases)
        for (int gap : {1, 5}) {
            SCOPED_TRACE(std::string(c.name) + ", shown again " + std::to_string(gap) +
                         " frames into its close");
            c.show();
            f.Wait(0.5);
            ASSERT_TRUE(c.shown());
            c.hide();
            f.Frames(gap);
            c.show();
            f.Wait(1.0);
            EXPECT_TRUE(c.shown());
            c.hide();
            f.Wait(1.0);
            EXPECT_FALSE(c.shown());
        }
}

TEST_F(PlayScreen, ALostDealEndsOnceAPositionAndTheTableLivesOnAfterClose) {
    // Stock and waste empty, every hidden card under a top that fits nowhere; the red 8 on column 1
    // can only shuttle between the two black 9s, which lie on face-up cards.
    std::vector<std::vector<int>> places(GameData::TOTAL_COLLUM);
    const int redEight = C(7, 1), otherNine = C(8, 3);
    places[0] = {C(4, 0)};
    std::vector<int> rest;
    const std::vector<int> shown = {C(4, 0),   C(9, 0), C(8, 2), redEight, C(9, 1),
                                    otherNine, C(4, 1), C(4, 2), C(4, 3),  C(10, 0)};
    for (int v = 0; v < 52; ++v)
        if (std::find(shown.begin(), shown.end(), v) == shown.end()) rest.push_back(v);
    for (int c = 1; c < 7; ++c) places[c].assign(rest.begin() + (c - 1) * 7, rest.begin() + c * 7);
    for (int v : {C(9, 0), C(8, 2), redEight}) places[1].push_back(v);
    for (int v : {C(9, 1), otherNine}) places[2].push_back(v);
    for (int c = 3; c < 7; ++c) places[c].push_back(shown[3 + c]);
    LayOut(places, {0, 7, 7, 7, 7, 7, 7});
    f.Wait(0.3);
    plat::Log::TakeRecent();
    const std::string lose = "Analytics event: You Lose";
    auto lost = [this] { return f.t.rt->store().GetInt("D1_Games Lost"); };

    f.TapButton(f.Game(), "Hint");
    f.Wait(0.5);
    auto log = plat::Log::TakeRecent();
    auto g = f.Game();
    ASSERT_TRUE(HasPopup(g, "LosePopUp"));
    EXPECT_EQ(Count(log, lose), 1);
    EXPECT_EQ(lost(), 1);

    f.TapButton(g, "HideLosePopUp");
    f.Wait(0.5);
    g = f.Game();
    EXPECT_FALSE(HasPopup(g, "LosePopUp"));
    for (const char* b : {"NewGame", "Undo", "Hint"})
        EXPECT_TRUE(g["buttons"][b]["interactable"].get<bool>()) << b << " after closing the popup";
    EXPECT_TRUE(g["cards"][redEight]["touch"].get<bool>()) << "the cards take touches again";

    f.TapButton(g, "Hint");  // the same position: no second end
    f.Wait(1.0);
    log = plat::Log::TakeRecent();
    EXPECT_FALSE(HasPopup(f.Game(), "LosePopUp"));
    EXPECT_EQ(Count(log, lose), 0);

    f.TapCard(f.Game(), redEight);  // a new position, lost as well
    f.Wait(0.6);
    g = f.Game();
    ASSERT_EQ(g["collums"][2].back(), redEight);
    f.TapButton(g, "Hint");
    f.Wait(0.5);
    log = plat::Log::TakeRecent();
    g = f.Game();
    ASSERT_TRUE(HasPopup(g, "LosePopUp"));
    EXPECT_EQ(Count(log, lose), 1);
    EXPECT_EQ(lost(), 1) << "one deal is one lost game";

    f.TapButton(g, "HideLosePopUp");
    f.Wait(0.5);
    f.TapButton(f.Game(), "Undo");
    f.Wait(0.5);
    g = f.Game();
    EXPECT_EQ(g["collums"][1].back(), redEight) << "undo takes the player out of the lost position";
    EXPECT_EQ(g["moveCount"], 2);
}

TEST_F(PlayScreen, AQuickTapSendsTheCardToItsFirstLegalPlaceNotToColumnZero) {
    // A tap releases in the frame after the press, before any drag report. Column 0's black two would
    // take the red ace too, but the ace belongs on a foundation.
    const int ace = C(0, 0), two = C(1, 2);
    std::vector<int> rest;
    for (int v = 0; v < 52; ++v)
        if (v != ace && v != two) rest.push_back(v);
    std::vector<std::vector<int>> places(GameData::TOTAL_COLLUM);
    places[0] = {two};
    // Column 1: six hidden cards under the ace; the other columns: hidden cards under a top card.
    const size_t sizes[7] = {0, 6, 9, 9, 9, 9, 8};
    std::vector<int> flip(GameData::NUMBER_COLLUM, 0);
    size_t next = 0;
    for (int c = 1; c < 7; ++c) {
        places[c].assign(rest.begin() + next, rest.begin() + next + sizes[c]);
        next += sizes[c];
        flip[c] = static_cast<int>(sizes[c]) - (c == 1 ? 0 : 1);
    }
    places[1].push_back(ace);
    ASSERT_EQ(next, rest.size());
    LayOut(places, flip);
    f.Wait(0.3);
    f.TapCard(f.Game(), ace);
    f.Wait(0.6);
    const auto g = f.Game();
    EXPECT_EQ(g["collums"][7], nlohmann::json({ace}));
    EXPECT_EQ(g["collums"][0], nlohmann::json({two}));
    EXPECT_EQ(g["cards"][ace]["collum"], 7) << "the view went with it";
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

    const auto stock = f.Game()["stock"];
    ASSERT_EQ(stock.size(), 24u);
    f.TapButton(f.Game(), "Undo");  // now it finishes the game
    f.Wait(1.0);
    g = f.Game();
    // The offer was forced while cards lay face down: the run still turns up the stock and takes it home.
    EXPECT_TRUE(g["stock"].empty());
    EXPECT_TRUE(g["waste"].empty());
    for (auto& v : stock) {
        EXPECT_TRUE(g["cards"][v.get<int>()]["faceUp"].get<bool>()) << v;
        EXPECT_GE(g["cards"][v.get<int>()]["collum"].get<int>(), 7) << v;
    }
    g = f.Game();
    ASSERT_TRUE(HasPopup(g, "PopupController")) << "the win opens the result popup";
    f.TapButton(g, "OnButtonNextClick");
    f.Wait(0.3);
    EXPECT_TRUE(f.Game()["isShowAnimation"].get<bool>()) << "next goes on to the celebration";
}

TEST_F(PlayScreen, EveryCardLiesInExactlyOneListAtEveryFrameOfTheAutoWinRun) {
    for (int i = 0; i < 4; ++i) {  // cards in the stock and in the waste
        f.TapStock(f.Game());
        f.Wait(0.5);
    }
    PlayGameController::instance->ShowAutoWin();  // forced: the tableau still holds face-down cards
    f.Wait(0.3);
    f.TapButton(f.Game(), "RunAutoWin");
    for (int frame = 0; frame < 100; ++frame) {
        const auto g = f.Game();
        std::vector<int> all;
        for (auto& list : g["collums"])
            for (auto& v : list) all.push_back(v.get<int>());
        for (const char* pile : {"stock", "waste"})
            for (auto& v : g[pile]) all.push_back(v.get<int>());
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all.size(), 52u) << "frame " << frame;
        ASSERT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a card twice, frame " << frame;
        f.Frames(1);
    }
    const auto g = f.Game();
    for (int k = 7; k < 11; ++k) {
        const auto& home = g["collums"][k];
        ASSERT_EQ(home.size(), 13u) << "foundation " << k;
        for (int i = 0; i < 13; ++i) {
            const int v = home[i].get<int>();
            EXPECT_EQ(v / 4, i) << "foundation " << k << " grows in rank order";
            EXPECT_EQ(v % 4, home[0].get<int>() % 4) << "one suit per foundation";
            EXPECT_EQ(g["cards"][v]["collum"], k) << "the landed view agrees with the model: " << v;
            EXPECT_EQ(g["cards"][v]["index"], i) << v;
        }
    }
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
