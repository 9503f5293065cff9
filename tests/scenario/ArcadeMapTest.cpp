// The arcade map as a player meets it: fresh progress, stars and the played marker after wins and a
// worse replay, the page kept across a restart, drags and arrow glides, and the arcade position logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "scenario/ArcadeSupport.h"
#include "shell/MapsController.h"
#include "support/Process.h"

using namespace testing_support;

namespace {

// Pages hold 20 levels and both numbers count from 0: level 25 is on Page1, level 239 on Page11.
std::string LevelPath(int level) {
    return "Canvas/Map/Pages/Content/Page" + std::to_string(level / 20) + "/Board/OnThisLevelClick(" +
           std::to_string(level) + ")";
}

// Counts only the pictures under the Star node that are the earned one, so what is drawn can be
// checked apart from the stars in the game state.
int Earned(ArcadeGame& g, int level) {
    const auto pics = Pictures(g, LevelPath(level) + "/Star");
    return static_cast<int>(std::count(pics.begin(), pics.end(), "LevelStar"));
}

// Plays the open level by its button and wins it in `seconds`, then Next, back home and into the map.
void WinLevel(ArcadeGame& g, int level, int seconds) {
    // A level's button is listed only while its page is in view, so the map must be open at that
    // page before this call.
    g.TapButton("OnThisLevelClick(" + std::to_string(level) + ")");
    g.Dealt();
    ASSERT_EQ(g.Game()["mode"], "Arcade");
    g.Win(seconds);
    g.TapButton("OnButtonNextClick");
    g.Wait(0.5);
    g.TapButton("OnButtonBackClick");
    OpenMap(g);
}

TEST(ArcadeMap, FreshProgressOpensOnlyLevelOneWithItsNumberAndNoStars) {
    ArcadeGame g;
    // Discards what was logged at start, so the list read at the end covers only opening the map.
    Events();
    OpenMap(g);
    const auto game = g.Game();
    EXPECT_EQ(game["map"]["page"], 0);
    EXPECT_EQ(game["map"]["miniMap"], 0) << "exactly one mini-map node, the first";
    EXPECT_EQ(game["map"]["currentLevelUnlock"], 0);
    // Twelve pages of 20 levels.
    ASSERT_EQ(game["levels"].size(), 240u);
    for (int i = 0; i < 240; ++i) {
        const auto& l = game["levels"][i];
        SCOPED_TRACE(i);
        EXPECT_EQ(l["level"], i);
        EXPECT_EQ(l["open"].get<bool>(), i == 0);
        EXPECT_EQ(l["stars"], 0);
        EXPECT_FALSE(l["played"].get<bool>());
        EXPECT_EQ(l["visible"].get<bool>(), i < 20) << "only the first page is in view";
        EXPECT_EQ(game["buttons"].contains("OnThisLevelClick(" + std::to_string(i) + ")"), i < 20);
    }
    EXPECT_EQ(g.Text(LevelPath(0) + "/Number"), "1");
    EXPECT_EQ(g.Text(LevelPath(1) + "/Number"), "") << "a locked level shows no number";
    EXPECT_EQ(Pictures(g, LevelPath(0)).front(), "LevelOpen");
    EXPECT_EQ(Pictures(g, LevelPath(1)).front(), "LevelLocked");
    EXPECT_EQ(Earned(g, 0), 0);
    const auto events = Events();
    // The logged number counts from 1 while the state counts from 0, so index 0 is logged as 1.
    EXPECT_NE(std::find(events.begin(), events.end(), "Arcade Level : 1"), events.end());
    EXPECT_FALSE(g.Game()["isClickCard"].get<bool>()) << "the map covers the table";
}

TEST(ArcadeMap, ATwoStarWinShowsTwoStarsAndTheMarkerAndAOneStarReplayShowsOne) {
    ArcadeGame g;
    OpenMap(g);
    WinLevel(g, 0, 150);
    auto l = g.Game()["levels"];
    EXPECT_EQ(l[0]["stars"], 2);
    // 150 seconds give 15000 - 7500 = 7500.
    EXPECT_EQ(l[0]["score"], 15000 - 50 * 150);
    EXPECT_TRUE(l[0]["played"].get<bool>());
    EXPECT_EQ(Earned(g, 0), 2);
    EXPECT_TRUE(l[1]["open"].get<bool>()) << "the next level opened";
    EXPECT_EQ(g.Text(LevelPath(1) + "/Number"), "2");
    EXPECT_FALSE(l[1]["played"].get<bool>());
    EXPECT_EQ(g.Game()["map"]["currentLevelUnlock"], 1);

    WinLevel(g, 0, 200);  // worse, and written over the better result
    l = g.Game()["levels"];
    EXPECT_EQ(l[0]["stars"], 1);
    // At 200 seconds the score follows another formula, 1200 - 200 = 1000. The lower result must
    // replace the 7500, since the last win counts and not the best.
    EXPECT_EQ(l[0]["score"], 1200 - 200);
    EXPECT_EQ(Earned(g, 0), 1);
    EXPECT_TRUE(l[0]["played"].get<bool>());
}

TEST(ArcadeMap, ALockedLevelOnlyClicks) {
    ArcadeGame g;
    OpenMap(g);
    g.Sounds();  // what played so far
    // Level index 1 is locked but on the first page, so it still has a button to tap.
    g.TapButton("OnThisLevelClick(1)");
    g.Wait(1.0);
    const auto game = g.Game();
    EXPECT_EQ(game["screen"], "Map");
    EXPECT_FALSE(g.Sounds().empty()) << "the button sound";
    EXPECT_EQ(game["currentLevel"], 0);
}

TEST(ArcadeMap, ThePageInViewIsRestoredAfterARestart) {
    const std::string dir = TempDir("arcade-map");
    {
        ArcadeGame g({}, dir);
        OpenMap(g);
        for (int i = 0; i < 5; ++i) {
            g.TapButton("RightArrow");
            // Leaves time for the glide to land, so that the next tap starts from a whole page.
            g.Wait(2.5);
        }
        EXPECT_EQ(g.Game()["map"]["page"], 5);
        EXPECT_EQ(g.store().GetInt("LastActiveMap"), 5);
    }
    ArcadeGame g({}, dir);
    g.Wait(0.1);
    auto map = g.Game()["map"];
    // Twelve pages have eleven steps between them, so one step is about 1/11 of the scroll range
    // and page 5 rests near 0.4545. It is checked before the map opens: the position is restored
    // at start.
    EXPECT_NEAR(map["scroll"].get<float>(), 5 * 0.090909f, 1e-6);
    OpenMap(g);
    map = g.Game()["map"];
    EXPECT_EQ(map["page"], 5);
    EXPECT_EQ(map["miniMap"], 5);
    // Level 100 is the first on page 5, since 100 / 20 = 5.
    EXPECT_TRUE(g.Game()["levels"][100]["visible"].get<bool>());
    EXPECT_FALSE(g.Game()["levels"][0]["visible"].get<bool>());
    std::filesystem::remove_all(dir);
}

// Drags the board sideways by `dx` window pixels in strokes of at most 400 pixels.
void DragBy(ArcadeGame& g, float dx) {
    const float y = 500;
    // A drag of -1782 pixels becomes four strokes of -400 and one of -182. The small threshold
    // ends the loop despite rounding in the subtraction.
    while (std::fabs(dx) > 0.01f) {
        const float stroke = std::clamp(dx, -400.f, 400.f);
        // Starting at the side the stroke moves away from keeps the finger between x = 70 and 470,
        // inside the 540-wide window.
        const float x0 = stroke < 0 ? 470.f : 70.f;
        g.t.Down(x0, y);
        g.t.Frames(1);
        // Eight moves, a frame apart, make a full stroke advance 50 pixels per frame, as a finger
        // would, instead of in one jump.
        for (int k = 1; k <= 8; ++k) {
            g.t.Move(x0 + stroke * k / 8, y);
            g.t.Frames(1);
        }
        g.t.Up(x0 + stroke, y);
        g.t.Frames(2);
        dx -= stroke;
    }
}

struct GlideCase {
    const char* arrow;
    int page;
    float target;
};

TEST(ArcadeMap, AfterADragToThirtyHundredthsTheArrowsGlideToTheNextPageEitherWay) {
    // 0.30 of eleven steps is 3.3 pages. Right must go on to page 4, and left must return to page
    // 3 and not skip to 2.
    const GlideCase cases[] = {{"RightArrow", 4, 4 * 0.090909f}, {"LeftArrow", 3, 3 * 0.090909f}};
    for (const GlideCase& c : cases) {
        SCOPED_TRACE(c.arrow);
        // A new game for each arrow, because the first glide leaves the map on another page.
        ArcadeGame g;
        OpenMap(g);
        DragBy(g, -0.30f * 11 * 540);  // the content is eleven view widths longer than the view
        auto map = g.Game()["map"];
        ASSERT_NEAR(map["scroll"].get<float>(), 0.30f, 1e-4);
        EXPECT_EQ(map["page"], 3);
        g.Wait(1.0);
        EXPECT_NEAR(g.Game()["map"]["scroll"].get<float>(), 0.30f, 1e-4) << "a drag rests between pages";
        g.TapButton(c.arrow);
        // Short enough to catch the glide under way; the longer wait below lets it land.
        g.Wait(0.2);
        map = g.Game()["map"];
        EXPECT_TRUE(map["gliding"].get<bool>());
        g.Wait(3.0);
        map = g.Game()["map"];
        EXPECT_FALSE(map["gliding"].get<bool>()) << "the glide lands";
        EXPECT_FLOAT_EQ(map["scroll"].get<float>(), c.target);
        EXPECT_EQ(map["page"], c.page);
        EXPECT_EQ(map["miniMap"], c.page);
        EXPECT_EQ(g.store().GetInt("LastActiveMap"), c.page);
    }
}

TEST(ArcadeMap, TheArrowsStopAtTheEnds) {
    ArcadeGame g;
    OpenMap(g);
    g.Sounds();
    g.TapButton("LeftArrow");
    g.Wait(0.5);
    auto game = g.Game();
    EXPECT_EQ(game["map"]["scroll"], 0.0);
    EXPECT_FALSE(game["map"]["gliding"].get<bool>());
    EXPECT_TRUE(g.Sounds().empty()) << "no sound at the first page";
    // Eleven taps reach the last page from the first; the twelfth must leave the map there.
    for (int i = 0; i < 12; ++i) {
        g.TapButton("RightArrow");
        g.Wait(2.5);
    }
    game = g.Game();
    EXPECT_EQ(game["map"]["page"], 11);
    EXPECT_FALSE(game["map"]["gliding"].get<bool>());
    EXPECT_TRUE(game["levels"][239]["visible"].get<bool>());
}

TEST(ArcadeMap, WithTwentyFiveLevelsWonTheTwentySixthIsTheArcadePosition) {
    // The progress is written through the setup callback, so it is in the store before the map is
    // read. Levels 0 to 24 are won, which leaves index 25 open and unplayed, and it is logged as
    // 26.
    ArcadeGame g([](plat::SettingsStore& s) { s.SetString("USER_DATA", ProgressWon(25)); });
    Events();
    OpenMap(g);
    const auto game = g.Game();
    EXPECT_EQ(game["map"]["currentLevelUnlock"], 25);
    EXPECT_TRUE(game["levels"][25]["open"].get<bool>());
    EXPECT_FALSE(game["levels"][25]["played"].get<bool>());
    EXPECT_TRUE(game["levels"][24]["played"].get<bool>());
    EXPECT_FALSE(game["levels"][26]["open"].get<bool>());
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Arcade Level : 26"), events.end());
}

TEST(ArcadeMap, BackLeavesForHomeWithTheBanner) {
    ArcadeGame g;
    OpenMap(g);
    // Leaving the map must end on the Home screen, not on the table the map covers.
    g.TapButton("OnBackClick");
    EXPECT_TRUE(Settled(g, "Home"));
}

}  // namespace
