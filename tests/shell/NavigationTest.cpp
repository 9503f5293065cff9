// Screens and the way between them: the home screen's buttons, the device back button on every screen,
// the settings screen returning to where it was opened from, and the click of every press.
#include <gtest/gtest.h>

#include "play/PlayGameController.h"
#include "shell/HomeController.h"
#include "shell/ScreensFixture.h"
#include "shell/SettingController.h"

namespace {

using testing_support::ScreensGame;

struct BackCase {
    const char* name;
    std::vector<const char*> path;  // presses from the home screen
    bool homeIsPlayGameBefore;      // set on the home screen before the back key
    const char* after;              // the screen the back key leads to
    bool homeIsPlayGameAfter;
};

TEST(Navigation, TheBackKeyOnEveryScreenLeadsWhereItShould) {
    const std::vector<BackCase> cases = {
        {"map", {"OnButtonArcadeClick"}, true, "Home", true},
        {"card backs", {"OnCardPacksClick"}, false, "Settings", false},
        {"settings from home", {"ButtonSettingClick"}, false, "Home", false},
        {"settings from a game", {"OnButtonClassisClick", "OnSettingClick"}, false, "PlayGame", false},
        {"play screen", {"OnButtonClassisClick"}, false, "Home", true},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensGame g;
        for (const char* handler : c.path) {
            g.Press(handler);
            // A first classic deal is dealt before anything on the table is pressed.
            if (std::string(handler) == "OnButtonClassisClick") g.Wait(4.5);
        }
        // The map screen leaves the home screen's flag alone; the tests sets it to see that.
        HomeController::instance->isPlayGame = c.homeIsPlayGameBefore;
        g.Heard();
        g.Back();
        EXPECT_EQ(g.Screen(), c.after);
        EXPECT_EQ(HomeController::instance->isPlayGame, c.homeIsPlayGameAfter);
        EXPECT_EQ(g.Clicks(), 1) << "the back key clicks";
        EXPECT_FALSE(g.t.rt->quitRequested());
    }
}

TEST(Navigation, TheBackKeyOnTheHomeScreenEndsTheGame) {
    ScreensGame g;
    ASSERT_EQ(g.Screen(), "Home");
    g.Back();
    EXPECT_TRUE(g.t.rt->quitRequested());
}

TEST(Navigation, TheCardBackScreensOwnBackButtonLeadsHome) {
    ScreensGame g;
    g.Press("OnCardPacksClick");
    ASSERT_EQ(g.Screen(), "CardBacks");
    g.Press("OnBackClick");
    // It asks for an interstitial; the screens change once that is closed (game time stands still).
    for (int i = 0; i < 120 && !g.Has("CloseInterstitial"); ++i) g.Frames(1);
    if (g.Has("CloseInterstitial")) g.Press("CloseInterstitial");
    EXPECT_EQ(g.Screen(), "Home");
}

TEST(Navigation, ClassicDealsAFirstGameAndAfterGoingHomeANewOne) {
    ScreensGame g;
    g.Press("OnButtonClassisClick");
    EXPECT_EQ(g.Screen(), "PlayGame");
    EXPECT_EQ(g.Game()["mode"], "Classis");
    g.Wait(4.5);
    const nlohmann::json first = g.Game();
    EXPECT_EQ(first["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6}));
    g.TapStock(first);
    g.Wait(0.5);
    ASSERT_EQ(g.Game()["moveCount"], 1);

    g.Press("OnButtonBackClick");
    EXPECT_EQ(g.Screen(), "Home");
    EXPECT_TRUE(HomeController::instance->isPlayGame);
    EXPECT_FALSE(g.Game()["isClickCard"].get<bool>()) << "the table is shut behind the home screen";
    g.Press("OnButtonClassisClick");
    EXPECT_EQ(g.Screen(), "PlayGame");
    g.Wait(0.6 + 2.5);
    const nlohmann::json second = g.Game();
    EXPECT_NE(second["collums"], first["collums"]) << "a new deal";
    EXPECT_EQ(second["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(second["moveCount"], 0);
    EXPECT_TRUE(second["buttons"]["Hint"]["interactable"].get<bool>());
}

TEST(Navigation, SettingsReturnToTheScreenTheyWereOpenedFrom) {
    ScreensGame g;
    g.Press("ButtonSettingClick");
    EXPECT_EQ(g.Screen(), "Settings");
    g.Press("OnBackClick");
    EXPECT_EQ(g.Screen(), "Home");

    g.Press("OnButtonClassisClick");
    g.Wait(4.5);
    const nlohmann::json table = g.Game();
    g.Press("OnSettingClick");
    EXPECT_EQ(g.Screen(), "Settings");
    g.Press("OnBackClick");
    EXPECT_EQ(g.Screen(), "PlayGame");
    const nlohmann::json back = g.Game();
    EXPECT_EQ(back["collums"], table["collums"]) << "the same deal goes on";
    EXPECT_TRUE(back["buttons"]["NewGame"]["interactable"].get<bool>());
}

TEST(Navigation, EveryButtonOfTheShellClicks) {
    // Each button is pressed on a fresh game, reached by the presses before it.
    const std::vector<std::vector<const char*>> paths = {
        {"OnButtonArcadeClick"},
        {"OnButtonClassisClick"},
        {"OnButtonRateUSClick"},
        {"OnCardPacksClick"},
        {"ButtonSettingClick"},
        {"OnButtonArcadeClick", "OnBackClick"},
        {"OnCardPacksClick", "OnBackClick"},
        {"ButtonSettingClick", "OnBackClick"},
        {"ButtonSettingClick", "SettingMode(false)"},
        {"ButtonSettingClick", "SettingMode(true)"},
        {"ButtonSettingClick", "PrivacyClick"},
        {"ButtonSettingClick", "StatsClick"},
        {"ButtonSettingClick", "RulesClick"},
        {"ButtonSettingClick", "StatsClick", "StatsBackClick"},
        {"ButtonSettingClick", "StatsClick", "GetGameData(1)"},
        {"ButtonSettingClick", "StatsClick", "GetGameData(1)", "GetGameData(0)"},
        {"ButtonSettingClick", "StatsClick", "OnResetGameDataClick"},
        {"ButtonSettingClick", "RulesClick", "RulesBackClick"},
        {"ButtonSettingClick", "RulesClick", "NextRulesPage"},
        {"ButtonSettingClick", "RulesClick", "NextRulesPage", "PreviousRulesPage"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.back());
        ScreensGame g;
        for (size_t i = 0; i + 1 < path.size(); ++i) g.Press(path[i]);
        g.Heard();
        g.Press(path.back());
        // The reset button refreshes the figures, which is a press of its own.
        EXPECT_GE(g.Clicks(), 1);
    }
}

}  // namespace
