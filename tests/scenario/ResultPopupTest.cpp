// The result popup after a win, as a player meets it: the best times and this game's time in classic
// play, the stars and level in arcade play, the statistics written for the draw mode in play, next and
// retry, and the rate prompt or the interstitial that each win brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/AdManager.h"
#include "platform/LinkOpener.h"
#include "platform/render/Compositor.h"
#include "platform/render/Image.h"
#include "play/PopupController.h"
#include "shell/ProgressText.h"
#include "shell/ShellFixture.h"
#include "support/Process.h"

using testing_support::ShellGame;

namespace {

// Prefix of the node paths given to g.Text and matched in the dump. It ends in a slash, so a
// caller appends the rest of the path directly.
const std::string kPanel = "Canvas/PlayGame/PopupController/Panel/";

// Counts the log lines that hold the text anywhere in them. A line that holds it twice still
// counts once.
int Count(const std::vector<std::string>& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// Gathers eight stored figures under one draw mode's prefix into a single object, so a test
// compares them all at once and a failure prints the whole set. A key no win has written reads as
// 0, as Highest Score does after classic wins.
nlohmann::json Stats(ShellGame& g, const std::string& prefix) {
    nlohmann::json s;
    for (const char* k : {"Games Won", "Shortest Wining Time", "Longest Wining Time", "Average Wining Time",
                          "Fewest Wining Moves", "Most Wining Moves", "Wins Without Undo", "Highest Score"})
        s[k] = g.store().GetInt(prefix + k);
    return s;
}

// The deal after a win has come when the board is dealt afresh and the buttons are back.
void ExpectNextDeal(ShellGame& g) {
    const auto game = g.Game();
    EXPECT_FALSE(game["isShowAnimation"].get<bool>());
    EXPECT_EQ(game["moveCount"], 0);
    // The seven columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52 for the stock.
    EXPECT_EQ(game["stock"].size(), 24u);
    EXPECT_EQ(game["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(game["buttons"]["NewGame"]["interactable"].get<bool>());
}

// The parts add up to 10 s of game time. Tests wait this long on top of the 0.4 s in which the
// popup closes. A shorter wait would have them look at the table, or win again, before the new
// deal is ready.
constexpr double kCelebrationAndDeal = 5.2 + 1.8 + 0.6 + 2.4;

TEST(ResultPopup, AFirstClassicWinShowsTheTimeWritesTheRecordsAndNextLeadsToTheNextDeal) {
    ShellGame g;
    g.Dealt();
    g.TapButton("Hint");  // a hint is no undo
    g.Wait(1.0);
    // Set just before the win, so Fewest and Most Wining Moves can both be checked against a known
    // number, whatever the play before it counted.
    PlayGameController::instance->SetMoveCount(42);
    // The argument is the winning time in seconds: 75 is 1 minute and 15 seconds, shown below as 1
    // : 15.
    g.Win(75);
    ASSERT_TRUE(g.HasPopup("PopupController"));
    EXPECT_FALSE(g.Game()["isClickCard"].get<bool>());
    EXPECT_EQ(g.Text(kPanel + "TopScore/YourScore"), "Your Time : 1 : 15");
    for (int i = 0; i < 3; ++i)  // empty places write no line
        EXPECT_EQ(g.Text(kPanel + "TopScore/Top" + std::to_string(i)),
                  "TOP " + std::to_string(i + 1) + "   -");
    EXPECT_EQ(g.Text(kPanel + "Stars/Level"), "") << "no arcade content";
    // 10000 marks an empty place. The new 75 is already stored here while the row for TOP 1 still
    // shows a dash: the rows list the best times as they stood before this win.
    EXPECT_EQ(SceneManager::instance->GetTopScore(), (std::vector<int>{75, 10000, 10000}));
    EXPECT_EQ(Stats(g, "D1_"), (nlohmann::json{{"Games Won", 1},
                                               {"Shortest Wining Time", 75},
                                               {"Longest Wining Time", 75},
                                               {"Average Wining Time", 75},
                                               {"Fewest Wining Moves", 42},
                                               {"Most Wining Moves", 42},
                                               {"Wins Without Undo", 1},
                                               {"Highest Score", 0}}));
    // The statistics are kept apart by draw mode, and a win in one must leave the other's keys
    // alone.
    EXPECT_EQ(g.store().GetInt("D3_Games Won"), 0);
    PlayGameController::instance->ShowWin();  // a second report of the same win (a key, a late check)
    g.Wait(0.2);
    EXPECT_EQ(g.store().GetInt("D1_Games Won"), 1) << "one deal is one win";
    const auto buttons = g.Game()["buttons"];
    EXPECT_TRUE(buttons.contains("OnButtonNextClick"));
    EXPECT_FALSE(buttons.contains("OnButtonRetryClick")) << "retry is for arcade play";
    // The play screen's buttons stay in the dump under the popup but cannot be pressed.
    // ExpectNextDeal checks that they come back.
    EXPECT_FALSE(buttons["NewGame"]["interactable"].get<bool>());

    g.TapButton("OnButtonNextClick");
    g.Wait(0.4);
    EXPECT_FALSE(g.HasPopup("PopupController"));
    EXPECT_TRUE(g.Game()["isShowAnimation"].get<bool>()) << "next leads through the celebration";
    g.Wait(kCelebrationAndDeal);
    ExpectNextDeal(g);
}

TEST(ResultPopup, ClassicBestTimesReadAsWrittenAndTheDrawThreeStatisticsGrow) {
    // The function fills the store before the game starts from it. GAME_MODE 3 puts the game in
    // draw three, so the win is counted under the D3_ keys.
    ShellGame g([](plat::SettingsStore& s) {
        s.SetInt("GAME_MODE", 3);
        s.SetInt("TOP_SCORE1", 60);
        s.SetInt("TOP_SCORE2", 90);
        s.SetInt("TOP_SCORE3", 10000);
        s.SetInt("D3_Games Won", 4);
        s.SetInt("D3_Shortest Wining Time", 60);
        s.SetInt("D3_Longest Wining Time", 300);
        s.SetInt("D3_Average Wining Time", 700);
        s.SetInt("D3_Fewest Wining Moves", 90);
        s.SetInt("D3_Most Wining Moves", 150);
    });
    g.Dealt();
    PlayGameController::instance->SetMoveCount(200);
    g.Win(125);
    EXPECT_EQ(g.Text(kPanel + "TopScore/Top0"), "TOP 1   1:00");
    EXPECT_EQ(g.Text(kPanel + "TopScore/Top1"), "TOP 2   1:30");
    // The 125 s of this win take the third place in the stored list, as checked below, but the
    // popup shows the list without them.
    EXPECT_EQ(g.Text(kPanel + "TopScore/Top2"), "TOP 3   -") << "an empty place keeps its text";
    EXPECT_EQ(g.Text(kPanel + "TopScore/YourScore"), "Your Time : 2 : 05");
    EXPECT_EQ(SceneManager::instance->GetTopScore(), (std::vector<int>{60, 90, 125}));
    // The key Average Wining Time holds the sum of all winning times, not their mean: 700 + 125 =
    // 825. The 125 s lie between 60 and 300, so shortest and longest stay; 200 moves exceed 150,
    // so only the most moves change.
    EXPECT_EQ(Stats(g, "D3_"), (nlohmann::json{{"Games Won", 5},
                                               {"Shortest Wining Time", 60},
                                               {"Longest Wining Time", 300},
                                               {"Average Wining Time", 825},
                                               {"Fewest Wining Moves", 90},
                                               {"Most Wining Moves", 200},
                                               {"Wins Without Undo", 1},
                                               {"Highest Score", 0}}));
    EXPECT_EQ(g.store().GetInt("D1_Games Won"), 0);
}

// A win counts as one without undo only when undo was not pressed in that deal: five presses wrap the
// ad pacing counter back to 0, which must not make the win look clean.
TEST(ResultPopup, AWinAfterUndoPressesIsNoWinWithoutUndo) {
    ShellGame g;
    g.Dealt();
    for (int i = 0; i < 5; ++i) {
        g.TapButton("Undo");
        g.Wait(0.3);
    }
    // The test proves its point only if the counter really stands at 0 when the win comes. With
    // another number of presses, code that read this counter would pass too.
    ASSERT_EQ(AdManager::Instance->counterEveryUndoTap, 0);
    g.Win(100);
    EXPECT_EQ(g.store().GetInt("D1_Games Won"), 1);
    EXPECT_EQ(g.store().GetInt("D1_Wins Without Undo"), 0);
    g.TapButton("OnButtonNextClick");
    // The wait must reach the new deal: undo presses are remembered per deal, and a win before it
    // would still belong to the old one.
    g.Wait(0.4 + kCelebrationAndDeal);
    g.Win(100);  // the next deal, no undo
    EXPECT_EQ(g.store().GetInt("D1_Games Won"), 2);
    EXPECT_EQ(g.store().GetInt("D1_Wins Without Undo"), 1);
}

// One arcade win: its time in seconds, the stars it must show and the score that next must store.
struct ArcadeCase {
    int time, stars, score;
};

TEST(ResultPopup, ArcadeWinsShowTheirStarsAndNextStoresTheScoreOfTheTable) {
    // 1300 s would score -100: such a win is stored as 1, a played level with a text that still reads.
    const ArcadeCase cases[] = {{119, 3, 6100}, {120, 2, 9000}, {179, 2, 6050}, {180, 1, 1020}, {1300, 1, 1}};
    for (const ArcadeCase& c : cases) {
        SCOPED_TRACE(c.time);
        ShellGame g;
        SceneManager& sm = *SceneManager::instance;
        // Mode, level and map data are set together and before the deal. CurrentLevel counts from
        // 0, so 0 is shown as Level 1, while the first index of AllMapData counts from 1 and the
        // second from 0.
        sm.m_GameMode = SceneManager::eGameMode::Arcade;
        sm.CurrentLevel = 0;
        sm.CurrentMapData = sm.AllMapData[1][0];
        g.Dealt();
        g.Win(c.time);
        ASSERT_TRUE(g.HasPopup("PopupController"));
        EXPECT_EQ(g.Game()["mode"], "Arcade");
        EXPECT_EQ(g.Text(kPanel + "Stars/Level"), "Level 1");
        EXPECT_EQ(g.Text(kPanel + "TopScore/YourScore"), "") << "no classic content";
        // Only earned stars have a node in the dump, so counting the three possible paths gives
        // the number shown.
        int shown = 0;
        for (auto& n : plat::DumpNodes(*g.t.rt))
            for (int i = 0; i < 3; ++i) shown += n["path"] == kPanel + "Stars/Star" + std::to_string(i);
        EXPECT_EQ(shown, c.stars);
        // The win itself writes the statistics, but the level's progress text stays that of a new
        // player until next is pressed.
        EXPECT_EQ(g.store().GetString("USER_DATA"), progress_text::Fresh(12, 20)) << "nothing stored yet";
        EXPECT_EQ(g.store().GetInt("D1_Games Won"), 1) << "every win counts";
        EXPECT_TRUE(g.Game()["buttons"].contains("OnButtonRetryClick"));

        g.TapButton("OnButtonNextClick");
        g.Wait(0.4);
        const std::string text = g.store().GetString("USER_DATA");
        progress_text::Maps maps;
        std::string why;
        // An assertion, because the lines below index into the parsed maps, which hold nothing
        // dependable if parsing failed.
        ASSERT_TRUE(progress_text::Parse(text, maps, why)) << why;
        EXPECT_EQ(maps[1][0]->Star, c.stars);
        EXPECT_EQ(maps[1][0]->Score, c.score);
        EXPECT_FALSE(maps[1][1]->IsLock) << "the next level opened";
        // One win opens one level: level 2 is open, level 3 stays locked.
        EXPECT_TRUE(maps[1][2]->IsLock);
        EXPECT_EQ(sm.CurrentLevel, 1);
        EXPECT_EQ(sm.CurrentMapData, sm.AllMapData[1][1]) << "the next deal plays level 2";
        EXPECT_EQ(g.store().GetInt("LevelMax"), 1);
        // Highest Score is written together with the progress on next, under the prefix of the
        // draw mode in play.
        EXPECT_EQ(g.store().GetInt("D1_Highest Score"), c.score);
        EXPECT_TRUE(g.Game()["isShowAnimation"].get<bool>());
        g.Wait(kCelebrationAndDeal);
        ExpectNextDeal(g);
    }
}

TEST(ResultPopup, RetryStoresNothingAndReplaysTheSameLevel) {
    ShellGame g;
    SceneManager& sm = *SceneManager::instance;
    sm.m_GameMode = SceneManager::eGameMode::Arcade;
    sm.CurrentLevel = 0;
    sm.CurrentMapData = sm.AllMapData[1][0];
    g.Dealt();
    g.Win(100);
    // Taken after the win and before retry, so the comparison below shows what the button itself
    // does.
    const std::string before = g.store().GetString("USER_DATA");
    g.TapButton("OnButtonRetryClick");
    g.Wait(0.4);
    EXPECT_FALSE(g.HasPopup("PopupController"));
    EXPECT_EQ(g.store().GetString("USER_DATA"), before);
    EXPECT_EQ(sm.CurrentLevel, 0);
    // The progress in memory must stay untouched as well as the stored text, or a later save would
    // write the stars of the retried win.
    EXPECT_EQ(sm.AllMapData[1][0]->Star, 0);
    g.Wait(kCelebrationAndDeal);
    ExpectNextDeal(g);
    g.Win(100);
    EXPECT_EQ(g.Text(kPanel + "Stars/Level"), "Level 1") << "the same level again";
}

// Which wins offer the rate prompt (2 s after the popup) and which request an interstitial instead.
TEST(ResultPopup, TheFirstTwoClassicWinsOfADayOfferTheRatePromptTheThirdAnInterstitial) {
    ShellGame g;
    g.Dealt();
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE(win);
        // Taking the log empties it, so the counts below cover this win alone and not the earlier
        // rounds.
        plat::Log::TakeRecent();
        g.Win(100);
        // The prompt is due 2 s after the popup opens, so a shorter wait would find neither it nor
        // its log line.
        g.Wait(2.0);
        const auto log = plat::Log::TakeRecent();
        const bool offered = win <= 2;
        EXPECT_EQ(g.HasPopup("PopUpRateController"), offered);
        EXPECT_EQ(Count(log, "Analytics event: Rate"), offered ? 1 : 0);
        EXPECT_EQ(Count(log, "Interstitial requested"), offered ? 0 : 1);
        // Two prompts are allowed a day and each one offered takes one away: the counter reads 1,
        // then 0, and stays at 0 on the third win.
        EXPECT_EQ(g.store().GetInt("Daily_Rate_Counter"), std::max(0, 2 - win));
        if (offered) {
            EXPECT_FALSE(g.Game()["isClickCard"].get<bool>());
            g.TapButton("OnButtonNotNowClick");
            g.Wait(0.4);
            EXPECT_FALSE(g.HasPopup("PopUpRateController"));
            // Not now leaves the flag at 0, which is why the second win may offer the prompt
            // again.
            EXPECT_EQ(g.store().GetInt("KEY_IS_CLICK_RATE"), 0);
        }
        ASSERT_TRUE(g.HasPopup("PopupController")) << "the result popup is still there";
        g.TapButton("OnButtonNextClick");
        g.Wait(0.4 + kCelebrationAndDeal);
    }
}

TEST(ResultPopup, AfterRateNothingOffersThePromptAgainNotEvenOnANewDay) {
    for (const char* day : {testing_support::kTestDay, "12/25/26 00:00:00"}) {
        SCOPED_TRACE(day);
        // Each round has its own directory, so the flag stored by the first round cannot reach the
        // second.
        const std::string dir = testing_support::TempDir("rated");
        {
            // The inner block ends the first game before the second one opens the same directory.
            ShellGame g({}, dir);
            g.Dealt();
            g.Win(100);
            g.Wait(2.0);
            ASSERT_TRUE(g.HasPopup("PopUpRateController"));
            // Empties the list of opened links, so the check below sees exactly the one the rate
            // button opens.
            g.t.rt->links().TakeOpened();
            g.TapButton("OnButtonRateClick");
            g.Wait(0.4);
            EXPECT_EQ(g.t.rt->links().TakeOpened(), std::vector<std::string>{AdManager::Instance->storeLink});
            EXPECT_EQ(g.store().GetInt("KEY_IS_CLICK_RATE"), 1);
            EXPECT_FALSE(g.HasPopup("PopUpRateController"));
            g.TapButton("OnButtonNextClick");
            g.Wait(0.4 + kCelebrationAndDeal);
            plat::Log::TakeRecent();
            // One prompt of the day is still left here, so it is the rate flag that turns this win
            // to an interstitial.
            g.Win(100);
            g.Wait(2.0);
            EXPECT_FALSE(g.HasPopup("PopUpRateController"));
            EXPECT_EQ(Count(plat::Log::TakeRecent(), "Interstitial requested"), 1);
        }
        ShellGame again({}, dir, day);
        // On the same day the counter is 1: the first win took one of two and the second, already
        // rated, took none. A new day brings it back to 2, and the wins below must still offer no
        // prompt.
        EXPECT_EQ(SceneManager::instance->counterRateDaily, day == testing_support::kTestDay ? 1 : 2);
        again.Dealt();
        plat::Log::TakeRecent();
        again.Win(100);
        again.Wait(2.0);
        EXPECT_FALSE(again.HasPopup("PopUpRateController"));
        EXPECT_EQ(Count(plat::Log::TakeRecent(), "Interstitial requested"), 1);
        std::filesystem::remove_all(dir);
    }
}

TEST(ResultPopup, ArcadeLevelsTwentyAndFortyOfferTheRatePromptNineteenAndTwentyOneDoNot) {
    for (const int level : {19, 20, 21, 40, 240}) {
        SCOPED_TRACE(level);
        ShellGame g;
        SceneManager& sm = *SceneManager::instance;
        sm.m_GameMode = SceneManager::eGameMode::Arcade;
        sm.CurrentLevel = level - 1;
        // Each map holds 20 levels. Level 20 is map 1, index 19; level 21 is map 2, index 0; level
        // 240 is map 12, index 19, the last of all.
        sm.CurrentMapData = sm.AllMapData[(level - 1) / 20 + 1][(level - 1) % 20];
        g.Dealt();
        plat::Log::TakeRecent();
        g.Win(100);
        g.Wait(2.0);
        const bool offered = level % 20 == 0;
        EXPECT_EQ(g.Text(kPanel + "Stars/Level"), "Level " + std::to_string(level));
        EXPECT_EQ(g.HasPopup("PopUpRateController"), offered);
        EXPECT_EQ(Count(plat::Log::TakeRecent(), "Interstitial requested"), offered ? 0 : 1);
        EXPECT_EQ(g.store().GetInt("Daily_Rate_Counter"), 2) << "the daily allowance is for classic wins";
    }
}

// A player who goes on before the prompt is due does not get it over the celebration, which would hold
// up the next deal; the day's allowance keeps that prompt.
TEST(ResultPopup, APromptNotYetShownWhenNextIsPressedIsDropped) {
    ShellGame g;
    g.Dealt();
    g.Win(100);
    // The allowance is taken when the win schedules the prompt, not when the prompt appears 2 s
    // later.
    EXPECT_EQ(g.store().GetInt("Daily_Rate_Counter"), 1);
    g.TapButton("OnButtonNextClick");
    // Longer than the 2 s delay, so a prompt that was still scheduled would have shown by now.
    g.Wait(2.5);
    EXPECT_FALSE(g.HasPopup("PopUpRateController"));
    // Dropping the prompt gives its share back: the counter goes from 1 to 2 again.
    EXPECT_EQ(g.store().GetInt("Daily_Rate_Counter"), 2);
    g.Wait(kCelebrationAndDeal);
    ExpectNextDeal(g);
}

TEST(ResultPopup, ThePopupTakesEveryTouchMeantForTheTable) {
    ShellGame g;
    g.Dealt();
    // Taken before the win, while the cards and buttons still have the places that the taps below
    // aim at. It is also the state the table must keep.
    const auto before = g.Game();
    g.Win(100);
    // Closing the rate prompt over it opens the table's gate again: only the popup's shade is left.
    g.Wait(2.0);
    g.TapButton("OnButtonNotNowClick");
    g.Wait(0.4);
    // Makes sure the gate is open. Were it closed, the gate alone would stop the taps and the test
    // would say nothing about the popup.
    ASSERT_TRUE(g.Game()["isClickCard"].get<bool>());
    // Taps on every face-up card, the stock and the play screen's buttons change nothing.
    for (auto& c : before["cards"])
        if (c["faceUp"].get<bool>()) g.Tap(c["px"].get<float>(), c["py"].get<float>());
    g.Tap(before["stockPx"][0].get<float>(), before["stockPx"][1].get<float>());
    for (const char* b : {"NewGame", "Hint", "Undo"})
        g.Tap(before["buttons"][b]["px"].get<float>(), before["buttons"][b]["py"].get<float>());
    // Gives any move or draw that a tap might have started the time to show in the state.
    g.Wait(1.0);
    const auto after = g.Game();
    EXPECT_EQ(after["collums"], before["collums"]);
    EXPECT_EQ(after["stock"], before["stock"]);
    EXPECT_EQ(after["moveCount"], before["moveCount"]);
    EXPECT_TRUE(g.HasPopup("PopupController"));
}

}  // namespace

// After the auto-win offer the popup opens with texts laid and drawn beside while the offer showed: its
// opening draws none of them. A best time set after the offer shows as it is, drawn in the frame, and
// every frame of the opening looks as a compositor that drew everything itself paints it.
TEST(ResultPopup, OpeningAfterTheAutoWinOfferDrawsNoTextAndShowsTheFiguresOfTheWin) {
    struct Case {
        const char* name;
        int lateBest;  // a best time saved after the offer, or 0
        // How many texts the compositor must draw itself during the opening, because none made
        // beforehand fits.
        uint64_t textsDrawn;
    };
    // With 90 stored before the offer and 61 after it, TOP 1 changes from 1:30 to 1:01 and TOP 2
    // from a dash to 1:30. TOP 3 keeps its dash, so two texts are drawn in the frame.
    for (const Case c : {Case{"figures as at the offer", 0, 0}, Case{"a best time after the offer", 61, 2}}) {
        SCOPED_TRACE(c.name);
        ShellGame g;
        g.Dealt();
        PopupController::instance->textsBeside = true;  // as the windowed game has it
        // Stored before the offer, so the texts prepared beside it already contain 1:30.
        SceneManager::instance->SaveTopScore(90);
        const int w = g.t.scene().screenWidth(), h = g.t.scene().screenHeight();
        plat::Image shown(w, h), fresh(w, h);
        // One compositor lives through the whole case and can reuse what it has drawn. Its images
        // are compared below with those of a new one.
        plat::Compositor compositor;
        // Steps the game one frame at a time and renders each, as a window would, into the same
        // image.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                g.t.Frames(1);
                compositor.Render(g.t.scene(), {shown.pixels.data(), w, h, w});
            }
        };
        frames(2);
        // The time must be set before the offer, since the line with this game's time is among the
        // texts laid while it shows.
        PlayGameController::instance->SetTime(75);
        PlayGameController::instance->ShowAutoWin();
        frames(30);
        // Without this wait the number of texts left to draw in the opening would depend on how
        // far the work beside had come.
        plat::Compositor::WaitForTextsBeside();
        // Saved only after the prepared texts are finished, so those for the first two places are
        // out of date when the popup opens.
        if (c.lateBest) SceneManager::instance->SaveTopScore(c.lateBest);
        const auto finish = g.Game()["buttons"]["RunAutoWin"];
        ASSERT_FALSE(finish.is_null());
        g.t.Down(finish["px"].get<float>(), finish["py"].get<float>());
        frames(1);
        g.t.Up(finish["px"].get<float>(), finish["py"].get<float>());
        // Read after the release but before the next frame, so every text drawn from the first
        // frame of the opening on is counted.
        const uint64_t drawnBefore = compositor.TextsDrawn();
        for (int i = 0; i < 20; ++i) {
            frames(1);
            // Made anew for each frame, so it has nothing to reuse and its picture serves as the
            // reference.
            plat::Compositor whole;
            whole.Render(g.t.scene(), {fresh.pixels.data(), w, h, w});
            ASSERT_TRUE(shown.pixels == fresh.pixels) << "frame " << i << " of the opening";
        }
        ASSERT_TRUE(g.HasPopup("PopupController"));
        EXPECT_EQ(compositor.TextsDrawn() - drawnBefore, c.textsDrawn);
        EXPECT_EQ(g.Text(kPanel + "TopScore/YourScore"), "Your Time : 1 : 15");
        // The rows again leave out this win's own 75 s, which would otherwise stand first in one
        // case and second in the other.
        EXPECT_EQ(g.Text(kPanel + "TopScore/Top0"), c.lateBest ? "TOP 1   1:01" : "TOP 1   1:30");
        EXPECT_EQ(g.Text(kPanel + "TopScore/Top1"), c.lateBest ? "TOP 2   1:30" : "TOP 2   -");
    }
}
