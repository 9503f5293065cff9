// The settings screen: the volume, the draw mode, the statistics with their tabs and reset, the panels
// switching in place, and the open panel kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioOutput.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "play/PlayGameController.h"
#include "shell/HomeController.h"
#include "shell/SceneManager.h"
#include "shell/ScreensFixture.h"
#include "shell/SettingController.h"
#include "support/Process.h"

namespace {

using testing_support::ScreensGame;

// These tests run the complete game through its buttons and then compare two views of the result:
// the state the game reports and the values in its store. Stats reads the rows the statistics
// panel shows, and Store fills the figures behind them, under "D1_" for draw one and "D3_" for
// draw three. Figures are stored before the panel opens, so that opening it brings them to the
// screen. The restart test builds its runtimes by hand instead, because two of them must share one
// data directory.
std::vector<std::string> Stats(ScreensGame& g) {
    return g.Game()["stats"].get<std::vector<std::string>>();
}

// Values pair with kStatKeys by position, so a list must follow the order of the keys and be no
// longer than them. A shorter list leaves the remaining keys as they were.
void Store(ScreensGame& g, const std::string& prefix, const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        g.t.rt->store().SetInt(prefix + SettingController::kStatKeys[i], values[i]);
}

TEST(Settings, AWonDrawOneGameShowsItsTimeAndMovesOnTheDrawOneTab) {
    ScreensGame g;
    g.Press("OnButtonClassisClick");
    g.Wait(4.5);
    PlayGameController::instance->SetMoveCount(90);
    // 125 s is 2 x 60 + 5, shown as "02 : 05". With a single win the shortest, longest and average
    // times are the same, so rows 2 to 4 agree, as do the two move rows.
    PlayGameController::instance->SetTime(125);
    PlayGameController::instance->ShowWin();
    g.Wait(0.5);
    if (g.Has("OnButtonNotNowClick")) g.Press("OnButtonNotNowClick");  // the rate prompt of a first win
    g.Press("OnButtonNextClick");
    g.Press("OnButtonBackClick");
    g.Press("ButtonSettingClick");
    g.Press("StatsClick");
    // The number is the panel's index in SettingController::panels: 1 is the statistics and 2 the
    // rules.
    EXPECT_EQ(g.Game()["settingsPanel"], 1);
    const std::vector<std::string> rows = Stats(g);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "1");
    EXPECT_EQ(rows[1], "0");
    EXPECT_EQ(rows[2], "02 : 05");
    EXPECT_EQ(rows[3], "02 : 05");
    EXPECT_EQ(rows[4], "02 : 05");
    EXPECT_EQ(rows[5], "90");
    EXPECT_EQ(rows[6], "90");
    EXPECT_EQ(rows[7], "1") << "no undo was pressed";
}

TEST(Settings, StoredFiguresShowAsTheirRows) {
    // The fifth stored figure is a total of seconds, but its row shows the average per win: 301 s
    // over 2 wins gives 150 whole seconds, "02 : 30". The other figures show directly, the times
    // among them as minutes and seconds.
    struct Case {
        const char* name;
        std::vector<int> d1;  // the nine stored figures
        std::vector<std::string> shown;
    };
    // 3725 s is 62 x 60 + 5, so it reads "62 : 05" with no hour part. With no wins there is
    // nothing to divide by, and the average reads "--" where the other times read "00 : 00".
    const std::vector<Case> cases = {
        {"two wins of 100 s and 201 s average 150 s",
         {2, 3, 100, 201, 301, 80, 120, 1, 0},
         {"2", "3", "01 : 40", "03 : 21", "02 : 30", "80", "120", "1", "0"}},
        // An hour or more keeps counting minutes, so a long game never reads as a quick one.
        {"times of an hour and more",
         {1, 0, 3725, 6000, 3725, 300, 300, 0, 7},
         {"1", "0", "62 : 05", "100 : 00", "62 : 05", "300", "300", "0", "7"}},
        {"a fresh start",
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"0", "0", "00 : 00", "00 : 00", "--", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a game of its own: the average row keeps its old text when there is no
        // total, so "--" appears only if no average was shown before.
        ScreensGame g;
        Store(g, "D1_", c.d1);
        g.Press("ButtonSettingClick");
        g.Press("StatsClick");
        EXPECT_EQ(Stats(g), c.shown);
    }
}

TEST(Settings, TheSliderSetsAndStoresTheVolumeOfEverySound) {
    ScreensGame g;
    g.Press("ButtonSettingClick");
    EXPECT_EQ(g.t.rt->store().GetFloat("Music"), 1.0f) << "a first start plays at full volume";
    plat::UiSlider* slider = SceneManager::instance->SettingController->soundSlider;
    // A press a third of the way along the groove.
    const plat::Rect r = slider->node()->CanvasRect();
    // CanvasRect counts y from the bottom of the window and a tap counts it from the top, hence
    // the flip. In a window 960 high, a groove at y 400 and 40 high is tapped at 960 - 420 = 540.
    const float x = r.x + r.width * 0.333f, y = g.t.scene().screenHeight() - (r.y + r.height / 2);
    g.Tap(x, y);
    // A tap lands only near the wanted fraction, so this comparison has a tolerance. Setting the
    // value directly afterwards allows exact ones.
    EXPECT_NEAR(g.t.rt->store().GetFloat("Music"), 0.333f, 0.003f);
    slider->SetValue(0.333f);
    EXPECT_EQ(g.t.rt->store().GetFloat("Music"), 0.333f);
    EXPECT_EQ(plat::AudioOutput::Get().masterVolume(), 0.333f);
    EXPECT_EQ(SceneManager::instance->SettingController->percentage->text(), "33 %");
    bool sliderInDump = false;
    // The slider must also report its value in the node dump; the flag makes the test fail when no
    // such node is found, since the loop alone would then pass silently.
    for (auto& n : plat::DumpNodes(*g.t.rt))
        if (n["path"].get<std::string>().find("soundSlider") != std::string::npos && n.contains("value")) {
            EXPECT_NEAR(n["value"].get<double>(), 0.333, 1e-6);
            sliderInDump = true;
        }
    EXPECT_TRUE(sliderInDump);
    g.Heard();
    g.Press("OnBackClick");
    // Leaving the settings must not write another volume over the chosen one.
    EXPECT_NEAR(g.t.rt->store().GetFloat("Music"), 0.333f, 1e-6);
    // The audio output is shared by the whole process, so full volume is put back for the tests
    // that follow.
    plat::AudioOutput::Get().SetMasterVolume(1);
}

TEST(Settings, TheDrawModeButtonsSwitchTheModeAtOnceAndShowWhichIsOn) {
    ScreensGame g;
    g.Press("ButtonSettingClick");
    // Finds a node by the end of its path, so the test does not depend on where the button sits in
    // the tree. The length is compared first because subtracting a longer name from a shorter path
    // would wrap around. The result is empty when no path matches or the node has no picture.
    auto pictureOf = [&g](const std::string& button) {
        for (auto& n : plat::DumpNodes(*g.t.rt))
            if (n["path"].get<std::string>().size() >= button.size() &&
                n["path"].get<std::string>().compare(n["path"].get<std::string>().size() - button.size(),
                                                     button.size(), button) == 0)
                return n.value("picture", std::string());
        return std::string();
    };
    EXPECT_EQ(pictureOf("SettingMode(true)"), "oneDrawOn");
    EXPECT_EQ(pictureOf("SettingMode(false)"), "threeDrawOff");
    g.Press("SettingMode(false)");
    // The mode is kept in two forms: modeDraw and "Mode" hold 0 or 1, while "GAME_MODE" holds the
    // number of cards drawn, 1 or 3.
    EXPECT_EQ(g.Game()["modeDraw"], 1);
    EXPECT_EQ(g.t.rt->store().GetInt("GAME_MODE"), 3);
    EXPECT_EQ(g.t.rt->store().GetInt("Mode"), 1);
    EXPECT_EQ(pictureOf("SettingMode(true)"), "oneDrawOff");
    EXPECT_EQ(pictureOf("SettingMode(false)"), "threeDrawOn");
    EXPECT_TRUE(g.Logged("Draw 3 Cards"));
    g.Press("SettingMode(true)");
    EXPECT_EQ(g.Game()["modeDraw"], 0);
    EXPECT_EQ(g.t.rt->store().GetInt("GAME_MODE"), 1);
    EXPECT_EQ(pictureOf("SettingMode(true)"), "oneDrawOn");
}

TEST(Settings, TheTabsShowEachModeAndAResetClearsOnlyTheModeShown) {
    ScreensGame g;
    const std::vector<int> d1 = {4, 1, 90, 300, 600, 70, 110, 2, 0};
    Store(g, "D1_", d1);
    // The two sets differ in most rows, so a mix-up of the tabs would show. Both totals are 600 s,
    // but 2 wins average 300 s, "05 : 00", and 4 wins average 150 s, "02 : 30".
    Store(g, "D3_", {2, 5, 200, 400, 600, 95, 140, 0, 0});
    g.Press("ButtonSettingClick");
    g.Press("StatsClick");
    EXPECT_EQ(Stats(g)[0], "4");
    EXPECT_TRUE(g.Has("GetGameData(1)"));
    EXPECT_FALSE(g.Has("GetGameData(0)")) << "the shown tab is not a button";
    g.Press("GetGameData(1)");
    EXPECT_EQ(Stats(g),
              (std::vector<std::string>{"2", "5", "03 : 20", "06 : 40", "05 : 00", "95", "140", "0", "0"}));
    g.Press("OnResetGameDataClick");
    EXPECT_EQ(Stats(g),
              (std::vector<std::string>{"0", "0", "00 : 00", "00 : 00", "05 : 00", "0", "0", "0", "0"}))
        << "an average with no total left keeps its text";
    // The store is checked under both prefixes, because the rows on screen cannot tell whether the
    // hidden mode was cleared too.
    for (size_t i = 0; i < 9; ++i) {
        const std::string key = SettingController::kStatKeys[i];
        EXPECT_EQ(g.t.rt->store().GetInt("D3_" + key), 0) << key;
        EXPECT_EQ(g.t.rt->store().GetInt("D1_" + key), d1[i]) << key;
    }
    g.Press("GetGameData(0)");
    EXPECT_EQ(Stats(g),
              (std::vector<std::string>{"4", "1", "01 : 30", "05 : 00", "02 : 30", "70", "110", "2", "0"}));
}

TEST(Settings, APanelSwitchRunsOnceHoweverOftenItsButtonIsPressed) {
    ScreensGame g;
    g.Press("ButtonSettingClick");
    // The position is read before the first tap, since the button is gone from the state once its
    // panel is open.
    const nlohmann::json b = g.Game()["buttons"]["StatsClick"];
    g.Heard();
    // Tap is used here because Press waits for the animations to finish, and the second tap has to
    // arrive while the switch is still running.
    for (int i = 0; i < 2; ++i) g.Tap(b["px"].get<float>(), b["py"].get<float>());
    EXPECT_TRUE(SceneManager::instance->SettingController->IsCoroRunning);
    g.Settle();
    EXPECT_EQ(g.Clicks(), 1) << "the second press came during the switch";
    EXPECT_FALSE(SceneManager::instance->SettingController->IsCoroRunning);
    EXPECT_EQ(g.Game()["settingsPanel"], 1);
    const auto& panels = SceneManager::instance->SettingController->panels;
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_TRUE(g.Has("StatsBackClick"));
    EXPECT_FALSE(g.Has("StatsClick"));
    // The back button waits for the switch too.
    g.Press("RulesClick");
    EXPECT_EQ(g.Game()["settingsPanel"], 2);
    EXPECT_TRUE(g.Has("RulesBackClick"));
    EXPECT_TRUE(g.Has("StatsClick"));
}

// The blocks matter: the first runtime is destroyed at the end of its block, before the second one
// opens the same directory.
TEST(Settings, TheScreenReopensOnThePanelOpenLastAlsoAfterARestart) {
    const std::string dir = testing_support::TempDir("settings-panel");
    {
        testing_support::TestRuntime t(540, 960, dir);
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Home"));
        SceneManager::instance->HomeController->ButtonSettingClick();
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Settings"));
        SceneManager::instance->SettingController->RulesClick();
        // Gives the panel switch time to finish, as the back button does not act during one.
        t.Frames(60);
        SceneManager::instance->SettingController->OnBackClick();
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Home"));
        SceneManager::instance->HomeController->ButtonSettingClick();
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Settings"));
        // First the panel must survive closing and reopening the screen within one run; the second
        // block then asks the same of a new start.
        EXPECT_TRUE(SceneManager::instance->SettingController->panels[2]->activeSelf());
    }
    {
        testing_support::TestRuntime t(540, 960, dir);
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Home"));
        SceneManager::instance->HomeController->ButtonSettingClick();
        ASSERT_TRUE(testing_support::WaitForScreen(t, "Settings"));
        const nlohmann::json game = t.rt->gameState();
        EXPECT_EQ(game["settingsPanel"], 2);
        SettingController* s = SceneManager::instance->SettingController;
        EXPECT_FALSE(s->panels[0]->activeSelf());
        EXPECT_TRUE(s->panels[2]->activeSelf());
        EXPECT_TRUE(game["buttons"].contains("RulesBackClick"));
        EXPECT_TRUE(game["buttons"].contains("StatsClick"));
    }
    std::filesystem::remove_all(dir);
}

TEST(Settings, OpeningOnTheStatisticsPanelShowsTheDrawOneFigures) {
    ScreensGame g;
    // The win counts 3 and 9 differ so that the first row alone tells which mode is shown.
    Store(g, "D1_", {3, 0, 60, 60, 180, 50, 50, 3, 0});
    Store(g, "D3_", {9, 0, 60, 60, 540, 50, 50, 9, 0});
    g.Press("ButtonSettingClick");
    g.Press("StatsClick");
    g.Press("GetGameData(1)");
    ASSERT_EQ(Stats(g)[0], "9");
    g.Press("OnBackClick");
    g.Press("ButtonSettingClick");
    // The screen reopens on the statistics by itself, so no StatsClick is needed here. The panel
    // is remembered but the tab is not: it returns to draw one.
    EXPECT_EQ(Stats(g)[0], "3");
    EXPECT_FALSE(g.Has("GetGameData(0)"));
}

}  // namespace
