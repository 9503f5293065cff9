// A deal in progress comes back after the game ends and starts again on the same data folder: the board,
// the history (undo goes on working), the clock, the moves and the draw mode exactly as they were; a deal
// given up for a new one does not come back, and a damaged saved deal is passed over with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GreedyPlayer.h"
#include "app/GameArea.h"
#include "engine/DealText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/control/StateDump.h"
#include "platform/store/SettingsStore.h"
#include "play/PlayGameController.h"
#include "support/Process.h"
#include "support/TestRuntime.h"

namespace {

using nlohmann::json;
using testing_support::TestRuntime;

// One run of the whole game on a data folder, up to a dealt classic table.
struct Session {
    // Classic play, or with `level` >= 0 that arcade level (with the levels before it won) from the map.
    Session(const std::string& dir, uint64_t seed, const std::string& savedDeal = "", int level = -1,
            int gameMode = 0)
        : t(540, 960, dir) {
        plat::Random::Seed(seed);
        if (gameMode) t.rt->store().SetInt("GAME_MODE", gameMode);  // 1 draw one, 3 draw three
        if (!savedDeal.empty()) t.rt->store().SetString("SAVED_DEAL", savedDeal);
        if (level >= 0) {
            std::string progress;
            for (int i = 0; i < 240; ++i)
                progress += (i % 20 == 0 ? "*" : "") + std::string(i < level    ? "+1-3-100"
                                                                   : i == level ? "+1-0-0"
                                                                                : "+0-0-0");
            t.rt->store().SetString("USER_DATA", progress);
        }
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        // Through the home screen's Classic button, or its Arcade button and the level's medallion.
        const std::vector<std::string> way =
            level < 0 ? std::vector<std::string>{"OnButtonClassisClick"}
                      : std::vector<std::string>{"OnButtonArcadeClick",
                                                 "OnThisLevelClick(" + std::to_string(level) + ")"};
        size_t next = 0;
        for (int i = 0; i < 1200 && !Playable(); ++i) {
            const json b = next < way.size() ? Find(way[next]) : json();
            if (b.is_object() && i % 30 == 29) {
                Tap(b["px"], b["py"]);
                ++next;
            }
            t.Frames(1);
        }
        EXPECT_TRUE(Playable());
    }
    json Game() { return t.rt->gameState(); }
    // A button that takes a finger now, by its handler's name (the end of its node's path).
    json Find(const std::string& handler) {
        const std::string end = "/" + handler;
        for (const json& n : plat::DumpNodes(*t.rt)) {
            const std::string path = n["path"];
            if (path.size() > end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0 &&
                n.value("touch", false) && n.value("interactable", true) && n.value("alpha", 0.0) > 0.99)
                return n;
        }
        return nullptr;
    }
    bool Playable() {
        const json g = Game();
        const json b = g.value("buttons", json::object());
        return b.contains("NewGame") && b["NewGame"]["interactable"].get<bool>() && !g["chiaBai"].get<bool>();
    }
    void Tap(float x, float y) {
        t.Down(x, y);
        t.Frames(1);
        t.Up(x, y);
        t.Frames(1);
    }
    void Step() {
        const json g = Game();
        const testing_support::Move m = testing_support::ChooseMove(g);
        if (m.kind == testing_support::Move::TapStock) {
            Tap(g["stockPx"][0].get<float>(), g["stockPx"][1].get<float>());
        } else {
            const auto& c = g["cards"][m.card];
            const float halfHeight = 540 / 8.f * 1.4f / 2.f;
            Tap(c["px"].get<float>(), c["py"].get<float>() - halfHeight + 10);
        }
        t.Frames(40);
    }
    void Press(const std::string& handler) {
        const json b = Game()["buttons"][handler];
        Tap(b["px"].get<float>(), b["py"].get<float>());
        t.Frames(40);
    }
    TestRuntime t;
};

// What must come back: the model, the history, the counters.
json Deal(const json& g) {
    return {{"collums", g["collums"]}, {"cardFlip", g["cardFlip"]}, {"stock", g["stock"]},
            {"waste", g["waste"]},     {"undo", g["undo"]},         {"moveCount", g["moveCount"]},
            {"time", g["time"]},       {"timeText", g["timeText"]}, {"modeDraw", g["modeDraw"]}};
}

// Every card view shows what the model says: its place, its index there and its face.
void ExpectViewsMatch(const json& g) {
    for (int col = 0; col < 11; ++col) {
        const auto& list = g["collums"][col];
        for (size_t i = 0; i < list.size(); ++i) {
            const json& card = g["cards"][list[i].get<int>()];
            EXPECT_EQ(card["collum"], col);
            EXPECT_EQ(card["index"], static_cast<int>(i));
            EXPECT_EQ(card["faceUp"].get<bool>(),
                      col >= 7 || static_cast<int>(i) >= g["cardFlip"][col].get<int>());
        }
    }
    for (const auto& v : g["stock"]) EXPECT_FALSE(g["cards"][v.get<int>()]["faceUp"].get<bool>());
    for (const auto& v : g["waste"]) EXPECT_TRUE(g["cards"][v.get<int>()]["faceUp"].get<bool>());
}

class ResumeTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir = testing_support::TempDir("resume");
};

TEST_F(ResumeTest, APlayedDealComesBackWithItsHistoryClockAndMoves) {
    json before, beforeLast;
    int savedClock = -1;
    {
        Session run(dir, 11, "", -1, 3);
        ASSERT_EQ(run.Game()["modeDraw"], 1);
        for (int i = 0; i < 14; ++i) {
            beforeLast = Deal(run.Game());
            run.Step();
        }
        run.Press("Undo");
        beforeLast = Deal(run.Game());
        run.Step();
        const auto saved = DealText::Read(run.t.rt->store().GetString("SAVED_DEAL"));
        ASSERT_TRUE(saved);
        savedClock = saved->Time;
        EXPECT_EQ(savedClock, run.Game()["time"]);
        run.t.Frames(150);  // the clock runs on while the player thinks; nothing is written for that
        before = Deal(run.Game());
        ASSERT_GT(before["undo"].size(), 5u);
        ASSERT_GT(savedClock, 2);
        ASSERT_EQ(before["time"], savedClock + 2);
    }
    // Another seed, so that a fresh deal would differ; the store now says draw one, but the deal goes on in
    // the draw mode it was played in.
    Session run(dir, 99, "", -1, 1);
    json g = run.Game();
    EXPECT_EQ(g["time"], savedClock);
    EXPECT_EQ(g["timeText"], PlayGameController::FormatTime(savedClock));
    json got = Deal(g);
    for (const char* k : {"time", "timeText"}) got.erase(k), before.erase(k);
    EXPECT_EQ(got, before);
    ExpectViewsMatch(g);
    // The clock goes on from there.
    run.t.Frames(120);
    EXPECT_EQ(run.Game()["time"], savedClock + 2);
    // Undo still works across the restart and leads to the position before the last step.
    run.Press("Undo");
    g = run.Game();
    json back = Deal(g), expected = beforeLast;
    for (const char* k : {"moveCount", "time", "timeText"}) back.erase(k), expected.erase(k);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(g["moveCount"], got["moveCount"].get<int>() + 1);
    ExpectViewsMatch(g);
}

TEST_F(ResumeTest, ADealGivenUpForANewOneOrDamagedIsNotResumed) {
    json played;
    {
        Session run(dir, 5);
        for (int i = 0; i < 6; ++i) run.Step();
        played = Deal(run.Game());
        // New game, and the program ends before the next deal has even landed.
        const json b = run.Game()["buttons"]["NewGame"];
        run.Tap(b["px"].get<float>(), b["py"].get<float>());
        run.t.Frames(5);
    }
    std::string saved;
    {
        Session run(dir, 6);
        const json g = run.Game();
        EXPECT_NE(g["collums"], played["collums"]);
        EXPECT_TRUE(g["undo"].empty());
        EXPECT_EQ(g["moveCount"], 0);
        run.Step();
        run.Step();
        saved = run.t.rt->store().GetString("SAVED_DEAL");
        ASSERT_FALSE(saved.empty());
    }
    plat::Log::TakeRecent();
    Session run(dir, 7, saved.substr(0, saved.size() / 2));
    const json g = run.Game();
    EXPECT_TRUE(g["undo"].empty());
    EXPECT_EQ(g["moveCount"], 0);
    int lines = 0;
    for (const std::string& line : plat::Log::TakeRecent())
        if (line.find("Saved deal ignored") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(ResumeTest, AWonDealIsNotResumed) {
    {
        Session run(dir, 31);
        for (int i = 0; i < 5; ++i) run.Step();
        ASSERT_FALSE(run.t.rt->store().GetString("SAVED_DEAL").empty());
        // Declared won as the space key does in a developer's build; the program ends on the result popup.
        PlayGameController::instance->ShowWin();
        run.t.Frames(30);
        EXPECT_EQ(run.Game()["popups"], json::array({"PopupController"}));
    }
    Session run(dir, 32);
    EXPECT_TRUE(run.Game()["undo"].empty());
    EXPECT_EQ(run.Game()["moveCount"], 0);
}

TEST_F(ResumeTest, AnArcadeDealComesBackOnlyForItsOwnLevel) {
    json played;
    {
        Session run(dir, 21, "", 2);
        ASSERT_EQ(run.Game()["mode"], "Arcade");
        for (int i = 0; i < 5; ++i) run.Step();
        played = Deal(run.Game());
        ASSERT_FALSE(played["undo"].empty());
    }
    {
        Session run(dir, 22, "", 2);
        EXPECT_EQ(run.Game()["currentLevel"], 2);
        EXPECT_EQ(Deal(run.Game()), played);
        run.Step();
    }
    // Another level, or classic play, deals afresh.
    for (int level : {1, -1}) {
        Session run(dir, 23, "", level);
        EXPECT_TRUE(run.Game()["undo"].empty()) << level;
        EXPECT_EQ(run.Game()["moveCount"], 0) << level;
        run.Step();
    }
}

}  // namespace
