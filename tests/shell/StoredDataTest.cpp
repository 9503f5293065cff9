// The player's stored data as the game starts on it: the defaults of a first run, the daily rate
// allowance, the best-times list, the arcade progress text in all its odd forms, and a hand-edited or
// damaged store that is mended with a log line and without losing what still reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shell/ProgressText.h"
#include "shell/ShellFixture.h"
#include "support/Process.h"

using testing_support::ShellGame;

namespace {

// The tests share one course: ShellGame lets a test fill the store, empties the log, starts the
// game on that store and goes on through the home screen, and the test then examines what start-up
// made of it. Results are read from three places, the store, the log and SceneManager::instance.
// Because the log is emptied just before the scenes are registered, the lines taken afterwards
// belong to this start. Count gives the number of log lines containing a text, counting a line
// once however often the text occurs in it.
int Count(const std::vector<std::string>& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

TEST(StoredData, AFirstRunWritesEveryDefault) {
    ShellGame g;
    const nlohmann::json store = g.t.rt->store().Dump();
    EXPECT_EQ(store["GAME_MODE"], 1);
    EXPECT_EQ(store["CARD_BACK"], 0);
    EXPECT_EQ(store["CardBack0"], 1);
    EXPECT_FALSE(store.contains("CardBack1"));
    // 10000 fills a best-time place that no game has taken yet.
    for (const char* k : {"TOP_SCORE1", "TOP_SCORE2", "TOP_SCORE3"}) EXPECT_EQ(store[k], 10000) << k;
    EXPECT_EQ(store["Daily_Rate_Counter"], 2);
    EXPECT_EQ(store["Daily_Rate"], testing_support::kTestDay);
    EXPECT_EQ(store["KEY_IS_CLICK_RATE"], 0);
    // Twelve maps of twenty levels, only the very first one open.
    std::string fresh;
    // Builds the expected text by hand rather than with progress_text::Fresh, so an error in that
    // function cannot hide itself here.
    for (int m = 0; m < 12; ++m) {
        fresh += '*';
        for (int j = 0; j < 20; ++j) fresh += m == 0 && j == 0 ? "+1-0-0" : "+0-0-0";
    }
    EXPECT_EQ(store["USER_DATA"], fresh);
    SceneManager& sm = *SceneManager::instance;
    ASSERT_EQ(sm.AllMapData.size(), 12u);
    // Maps are keyed from 1 and the levels in a map are indexed from 0, while a level's own Level
    // number starts at 1. So [12][19] is the last level of the last map, with Level 20.
    EXPECT_FALSE(sm.AllMapData[1][0]->IsLock);
    EXPECT_TRUE(sm.AllMapData[1][1]->IsLock);
    EXPECT_EQ(sm.AllMapData[12][19]->Level, 20);
    EXPECT_EQ(g.Game()["mode"], "Classis");
    EXPECT_EQ(static_cast<int>(GameData::MODEDRAW), 0);
}

TEST(StoredData, TheDailyRateAllowanceIsRefilledOnANewDayOnly) {
    // The stored day is compared with the fixture's fixed day. On the same day the counter stays
    // as it was, even at 0; on another day it goes back to 2.
    struct Case {
        const char* storedDay;
        int storedCounter;
        int counter;
    } cases[] = {
        {testing_support::kTestDay, 0, 0}, {testing_support::kTestDay, 1, 1}, {"12/23/26 00:00:00", 0, 2}};
    for (const Case& c : cases) {
        ShellGame g([&](plat::SettingsStore& s) {
            s.SetString("Daily_Rate", c.storedDay);
            s.SetInt("Daily_Rate_Counter", c.storedCounter);
        });
        // The counter in memory and the one in the store must agree, and the stored day must move
        // to today, or the next start would refill it again.
        EXPECT_EQ(SceneManager::instance->counterRateDaily, c.counter) << c.storedDay;
        EXPECT_EQ(g.store().GetInt("Daily_Rate_Counter"), c.counter) << c.storedDay;
        EXPECT_EQ(g.store().GetString("Daily_Rate"), testing_support::kTestDay);
    }
}

TEST(StoredData, TheBestTimesStayAscendingAndAnEqualTimeGoesBelow) {
    // Each case starts from 300, 400 and 10000. A time of 350 goes between the first two, moves
    // 400 down and pushes 10000 off the list, which keeps three entries. Another 10000 changes
    // nothing.
    struct Case {
        int time;
        std::vector<int> after;
    } cases[] = {{350, {300, 350, 400}},
                 {300, {300, 300, 400}},
                 {10000, {300, 400, 10000}},
                 {200, {200, 300, 400}},
                 {500, {300, 400, 500}}};
    for (const Case& c : cases) {
        ShellGame g([](plat::SettingsStore& s) {
            s.SetInt("TOP_SCORE1", 300);
            s.SetInt("TOP_SCORE2", 400);
            s.SetInt("TOP_SCORE3", 10000);
        });
        SceneManager::instance->SaveTopScore(c.time);
        EXPECT_EQ(SceneManager::instance->GetTopScore(), c.after) << c.time;
        EXPECT_EQ(g.store().GetInt("D1_Highest Score"), 0) << "the best times do not feed the highest score";
    }
}

TEST(StoredData, ProgressTextsReadAsTheirFormatSays) {
    // A '*' opens a map and a '+' opens a level, which holds three numbers: open or not, stars and
    // score. Only the first level of the first map starts open, and no maps give an empty text.
    EXPECT_EQ(progress_text::Fresh(2, 2), "*+1-0-0+0-0-0*+0-0-0+0-0-0");
    EXPECT_EQ(progress_text::Fresh(0, 20), "");
    struct Case {
        const char* text;
        bool reads;
        // Holds the number of levels in each map, in map order. A text that does not read leaves
        // no maps at all, even when its first entries were good.
        std::vector<size_t> levels;  // per map
    } cases[] = {
        {"*+1-2-150-9+0-0-0", true, {2}},      // the extra piece is ignored
        {"*+1-0-0**+0-0-0", true, {1, 0, 1}},  // an empty map block is an empty map
        {"", true, {}},                        // no maps at all
        {"*+1-2+0-0-0", false, {}},            // a short entry
        {"*+1-2-x", false, {}},                // not a number
        {"*+1--2-150", false, {}},             // an empty number
        {"*+1-2-99999999999", false, {}},      // beyond an int
        {"*+1-2-+5", false, {}},               // a sign where a number belongs
    };
    for (const Case& c : cases) {
        progress_text::Maps maps;
        std::string why;
        EXPECT_EQ(progress_text::Parse(c.text, maps, why), c.reads) << c.text;
        std::vector<size_t> levels;
        // Copies the list sizes in key order, so one comparison covers both the number of maps and
        // the levels in each.
        for (auto& [k, list] : maps) levels.push_back(list.size());
        EXPECT_EQ(levels, c.levels) << c.text;
    }
    progress_text::Maps maps;
    std::string why;
    ASSERT_TRUE(progress_text::Parse("*+1-2-150-9+0-0-0", maps, why));
    EXPECT_FALSE(maps[1][0]->IsLock);
    EXPECT_EQ(maps[1][0]->Star, 2);
    EXPECT_EQ(maps[1][0]->Score, 150);
    EXPECT_TRUE(maps[1][1]->IsLock);
    EXPECT_EQ(maps[1][1]->Level, 2);
    // Writing gives the three known numbers back and drops the ignored fourth one, so the text
    // comes out shorter than it went in.
    EXPECT_EQ(progress_text::Write(maps), "*+1-2-150+0-0-0");
}

TEST(StoredData, AnUnreadableProgressTextIsKeptAndLoggedBeforeFreshProgress) {
    const std::string broken = "*+1-3-6100+1-2";  // a level won, then an entry cut short
    // 1 << 20 characters, all digits, with no '*' to open a map.
    const std::string huge(1 << 20, '7');         // a megabyte that cannot be ours
    for (const std::string& text : {broken, huge}) {
        ShellGame g([&](plat::SettingsStore& s) { s.SetString("USER_DATA", text); });
        const auto log = plat::Log::TakeRecent();
        EXPECT_EQ(Count(log, "USER_DATA does not read"), 1) << text.substr(0, 20);
        const nlohmann::json store = g.store().Dump();
        int kept = 0;
        // The key is matched by its start only, as the test does not fix its ending. The value
        // must equal the whole text, so a shortened copy of the large one would fail.
        for (auto& [key, value] : store.items())
            if (key.rfind("USER_DATA_UNREADABLE_", 0) == 0 && value == text) ++kept;
        EXPECT_EQ(kept, 1) << "the unreadable text is still in the store";
        EXPECT_EQ(store["USER_DATA"], progress_text::Fresh(12, 20)) << "the game goes on with fresh progress";
        EXPECT_EQ(SceneManager::instance->AllMapData.size(), 12u);
    }
}

TEST(StoredData, FinishingTheLastLevelOfAMapOpensTheNextMapsFirst) {
    // CurrentLevel runs over all maps, 20 levels to each: 19 is index 19 of map 1, and 239, that
    // is 12 x 20 - 1, is the last level of map 12, with nothing after it to open.
    struct Case {
        int level;  // 0-based over all maps
        int map, index;
        bool opensNext;
    } cases[] = {{19, 1, 19, true}, {0, 1, 0, true}, {239, 12, 19, false}};
    for (const Case& c : cases) {
        ShellGame g;
        SceneManager& sm = *SceneManager::instance;
        sm.m_GameMode = SceneManager::eGameMode::Arcade;
        sm.CurrentLevel = c.level;
        // CurrentMapData refers to the same level object as the list, so the stars and score set
        // through it are part of what SavePoint writes.
        sm.CurrentMapData = sm.AllMapData[c.map][c.index];
        sm.CurrentMapData->Star = 2;
        sm.CurrentMapData->Score = 9000;
        sm.SavePoint();
        EXPECT_EQ(sm.CurrentLevel, c.level + 1);
        EXPECT_EQ(sm.CurrentMap, c.map);
        EXPECT_EQ(g.store().GetInt("LevelMax"), c.level + 1);
        int open = 0;
        for (auto& [k, list] : sm.AllMapData)
            for (auto& d : list) open += !d->IsLock;
        // Fresh progress has one open level, and finishing a level opens one more, giving 2. After
        // the very last level the count stays 1, because saving does not unlock the finished level
        // itself.
        EXPECT_EQ(open, c.opensNext ? 2 : 1) << c.level;
        if (c.opensNext && c.index == 19) EXPECT_FALSE(sm.AllMapData[c.map + 1][0]->IsLock);
        progress_text::Maps stored;
        std::string why;
        // Reads the stored text back instead of looking at memory, which would hold the score even
        // if nothing had been written.
        ASSERT_TRUE(progress_text::Parse(g.store().GetString("USER_DATA"), stored, why));
        EXPECT_EQ(stored[c.map][c.index]->Score, 9000) << "saved at once";
    }
}

// Each case: a value a hand or a fault left, what the game shows after it started, and that it said so.
TEST(StoredData, AHandEditedStoreStartsWithSaneValuesAndLogsEachRepair) {
    using Store = plat::SettingsStore;
    // The edit runs before the game starts and the check after it, so each check sees the value
    // start-up left in the store.
    struct Case {
        const char* what;
        std::function<void(Store&)> edit;
        std::function<void(Store&)> check;
    } cases[] = {
        {"draw mode 7", [](Store& s) { s.SetInt("GAME_MODE", 7); },
         [](Store& s) {
             EXPECT_EQ(s.GetInt("GAME_MODE"), 3) << "any mode but 1 plays as draw three";
             EXPECT_EQ(static_cast<int>(GameData::MODEDRAW), 1);
         }},
        {"draw mode as a word", [](Store& s) { s.SetString("GAME_MODE", "one"); },
         [](Store& s) { EXPECT_EQ(s.GetInt("GAME_MODE"), 1); }},
        {"card back -5", [](Store& s) { s.SetInt("CARD_BACK", -5); },
         [](Store& s) {
             EXPECT_EQ(s.GetInt("CARD_BACK"), 0);
             EXPECT_EQ(SceneManager::instance->GetCardBack(), 0);
         }},
        {"best time -1",
         [](Store& s) {
             s.SetInt("TOP_SCORE1", -1);
             s.SetInt("TOP_SCORE2", 90);
             s.SetInt("TOP_SCORE3", 10000);
         },
         [](Store&) {
             // The impossible time is dropped, the valid ones move up and 10000 fills the free
             // place, so 90 becomes the best time.
             EXPECT_EQ(SceneManager::instance->GetTopScore(), (std::vector<int>{90, 10000, 10000}));
         }},
        {"wins as a text number", [](Store& s) { s.SetString("D1_Games Won", "12"); },
         [](Store& s) { EXPECT_EQ(s.GetInt("D1_Games Won"), 12) << "what still reads is kept"; }},
        {"negative losses", [](Store& s) { s.SetInt("D3_Games Lost", -4); },
         [](Store& s) { EXPECT_EQ(s.GetInt("D3_Games Lost"), 0); }},
        {"progress as a number", [](Store& s) { s.SetInt("USER_DATA", 5); },
         [](Store& s) { EXPECT_EQ(s.GetString("USER_DATA"), progress_text::Fresh(12, 20)); }},
        {"volume 40", [](Store& s) { s.SetFloat("Music", 40.f); },
         [](Store& s) { EXPECT_EQ(s.GetFloat("Music"), 1.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellGame g([&](Store& s) {
            // This valid figure is in the store in every case, to show that a repair touches only
            // the damaged value.
            s.SetInt("D1_Fewest Wining Moves", 88);  // an intact neighbour
            c.edit(s);
        });
        c.check(g.store());
        EXPECT_EQ(g.store().GetInt("D1_Fewest Wining Moves"), 88);
        const auto log = plat::Log::TakeRecent();
        // Damaged progress text has a log message of its own, so either message counts. More than
        // one line is allowed.
        EXPECT_GE(Count(log, "Stored data repaired") + Count(log, "USER_DATA does not read"), 1);
        // The game plays on: the deal comes and the buttons wake up.
        g.Dealt();
        EXPECT_TRUE(g.Game()["buttons"]["NewGame"]["interactable"].get<bool>());
    }
}

TEST(StoredData, AnIntactStoreLogsNoRepair) {
    ShellGame g([](plat::SettingsStore& s) {
        s.SetInt("GAME_MODE", 3);
        s.SetInt("CARD_BACK", 4);
        s.SetInt("TOP_SCORE1", 61);
        s.SetInt("TOP_SCORE2", 10000);
        s.SetInt("TOP_SCORE3", 10000);
        // One map with two levels is far less than a fresh text holds, yet it reads correctly and
        // so must stay exactly as it is, without being filled up.
        s.SetString("USER_DATA", "*+1-3-6100+1-0-0");
    });
    const auto log = plat::Log::TakeRecent();
    // The search texts are shorter than in the repair tests, so other wordings of the same
    // messages are caught too.
    EXPECT_EQ(Count(log, "repaired") + Count(log, "does not read"), 0);
    EXPECT_EQ(g.store().GetInt("CARD_BACK"), 4);
    EXPECT_EQ(g.store().GetString("USER_DATA"), "*+1-3-6100+1-0-0");
    EXPECT_EQ(static_cast<int>(GameData::MODEDRAW), 1);
}

}  // namespace

namespace {

TEST(StoredData, TheDrawModeCardBackAndProgressOperationsWriteWhatTheySay) {
    const std::string dir = testing_support::TempDir("shell-ops");
    {
        ShellGame g({}, dir);
        SceneManager& sm = *SceneManager::instance;
        struct Step {
            bool oneDraw;
            // Each mode is set twice in a row, so the second call also shows that choosing the
            // current mode again changes nothing.
            int stored, modeDraw;
        } steps[] = {{false, 3, 1}, {false, 3, 1}, {true, 1, 0}, {true, 1, 0}};
        for (const Step& s : steps) {
            sm.SettingMode(s.oneDraw);
            EXPECT_EQ(g.store().GetInt("GAME_MODE"), s.stored);
            EXPECT_EQ(static_cast<int>(GameData::MODEDRAW), s.modeDraw);
            EXPECT_EQ(sm.IsModeOneDraw(), s.oneDraw);
            EXPECT_EQ(sm.StatsPrefix(), s.oneDraw ? "D1_" : "D3_");
        }
        sm.SetCardBack(5);
        EXPECT_EQ(sm.GetCardBack(), 5);
        sm.CurrentLevel = 3;
        // Index 3 of map 1 matches level 3. Saving therefore opens index 4 and stores a LevelMax
        // of 4, and both are checked further down.
        sm.CurrentMapData = sm.AllMapData[1][3];
        sm.SavePoint();
        EXPECT_EQ(sm.GetCurrentLevel(), 20) << "the levels of the map just saved";
        sm.ClearData();
        // Only the stored text is removed. The card back and LevelMax are still there for the
        // second start below.
        EXPECT_FALSE(g.store().HasKey("USER_DATA"));
        EXPECT_EQ(sm.AllMapData[1][4]->IsLock, false) << "the progress in memory stays until the next start";
    }
    // The first game has ended with its block, so this one starts on what was written to the
    // directory and not on anything left in memory.
    ShellGame again({}, dir);
    EXPECT_EQ(again.store().GetString("USER_DATA"), progress_text::Fresh(12, 20)) << "created afresh";
    EXPECT_EQ(again.store().GetInt("CARD_BACK"), 5);
    EXPECT_EQ(again.store().GetInt("LevelMax"), 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
