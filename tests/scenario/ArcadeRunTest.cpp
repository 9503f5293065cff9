// An arcade run played by finger alone: three levels in a row, from the map's button of the first to the
// win of the third, each deal solved from what the table shows and played by drags and stock taps; the
// stored progress is checked after every win. The last level of the first map opens the first of the
// second, and the last level of all opens nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Compute.h"
#include "play/PlayGameController.h"
#include "scenario/ArcadeSupport.h"
#include "solver/Solver.h"
#include "solver/Steps.h"

using namespace testing_support;

namespace {

constexpr double kSettleSeconds = 0.45;  // a flight and a turn-over, or the stock's pause
constexpr double kCelebrationAndDeal = 5.2 + 1.8 + 0.6 + 2.4;

// World units to window pixels, read off two cards of the dump.
struct PixelMap {
    float ax = 0, bx = 0, ay = 0, by = 0;
    explicit PixelMap(const nlohmann::json& g) {
        const auto& cards = g["cards"];
        for (size_t i = 0; i < cards.size(); ++i)
            for (size_t j = i + 1; j < cards.size(); ++j) {
                const float dx = cards[j]["x"].get<float>() - cards[i]["x"].get<float>();
                const float dy = cards[j]["y"].get<float>() - cards[i]["y"].get<float>();
                if (std::abs(dx) < 1 || std::abs(dy) < 0.5f) continue;
                ax = (cards[j]["px"].get<float>() - cards[i]["px"].get<float>()) / dx;
                bx = cards[i]["px"].get<float>() - ax * cards[i]["x"].get<float>();
                ay = (cards[j]["py"].get<float>() - cards[i]["py"].get<float>()) / dy;
                by = cards[i]["py"].get<float>() - ay * cards[i]["y"].get<float>();
                return;
            }
    }
    float X(float x) const { return ax * x + bx; }
    float Y(float y) const { return ay * y + by; }
};

// Presses the card where it shows (the strip above the next card of its column, or its middle) and drags
// it over `to`. A column is aimed at below its first card, a foundation above itself.
void Drag(ArcadeGame& g, const nlohmann::json& game, int from, int index, int value, int to) {
    const PixelMap map(game);
    const auto& c = game["cards"][value];
    const float height = std::abs(map.ay) * GameData::CARD_HEIGHT;
    const float x0 = c["px"].get<float>();
    float y0 = c["py"].get<float>();
    if (from < GameData::TOTAL_COLLUM && index + 1 < static_cast<int>(game["collums"][from].size())) {
        const float next = game["cards"][game["collums"][from][index + 1].get<int>()]["py"].get<float>();
        y0 += -height / 2 + (next - y0) / 2;
    }
    const plat::Vec2 place = Compute::m_Instance->PosCollums[to];
    const float aimY = to < GameData::NUMBER_COLLUM ? place.y - GameData::CARD_HEIGHT
                                                    : place.y + GameData::CARD_HEIGHT * 0.5f;
    const float x1 = map.X(place.x), y1 = map.Y(aimY);
    g.t.Down(x0, y0);
    g.t.Frames(1);
    for (int k = 1; k <= 4; ++k) {
        g.t.Move(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
        g.t.Frames(1);
    }
    g.t.Up(x1, y1);
    g.t.Frames(1);
}

// Solves the deal on the table and plays it to its win by finger. False when the solver gives up on
// this deal (the caller deals another for the same level).
bool PlayToWin(ArcadeGame& g) {
    nlohmann::json game = g.Game();
    solver::EngineBoard board;
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c)
        board.collums[c] = game["collums"][c].get<std::vector<int>>();
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) board.cardFlip[c] = game["cardFlip"][c].get<int>();
    board.stock = game["stock"].get<std::vector<int>>();
    board.waste = game["waste"].get<std::vector<int>>();
    solver::Position start;
    solver::FoundationSlots slots;
    if (!solver::FromEngine(board, start, slots)) {
        ADD_FAILURE() << "the dealt table is not a whole deal";
        return false;
    }
    solver::Limits limits;
    limits.maxSeconds = 0;  // the node budget alone, so the outcome does not depend on the machine
    limits.maxNodes = 2'000'000;
    const solver::Result r = solver::Solve(start, limits);
    if (r.verdict != solver::Verdict::won) return false;
    for (const solver::Step& s : solver::ToSteps(start, slots, r.moves)) {
        game = g.Game();
        if (g.HasPopup("AutoWinPopUp")) {  // the offer brings an ad; then go on by hand
            g.CloseAd();
            g.Wait(0.3);
            g.TapButton("HideAutoPopUp");
            g.Wait(kSettleSeconds);
            game = g.Game();
        }
        if (s.kind == solver::Step::Kind::Tap) {
            g.Tap(game["stockPx"][0].get<float>(), game["stockPx"][1].get<float>());
        } else {
            Drag(g, game, s.from, s.index, s.value, s.to);
        }
        g.Wait(kSettleSeconds);
    }
    for (int i = 0; i < 6 && !g.HasPopup("PopupController"); ++i) g.Wait(0.5);
    return g.HasPopup("PopupController");
}

progress_text::Maps Stored(ArcadeGame& g) {
    progress_text::Maps maps;
    std::string why;
    EXPECT_TRUE(progress_text::Parse(g.store().GetString("USER_DATA"), maps, why)) << why;
    return maps;
}

// Closes the rate prompt that every twentieth level offers, when it opens.
void DeclineRate(ArcadeGame& g) {
    g.Wait(2.2);
    if (g.HasPopup("PopUpRateController")) {
        g.TapButton("OnButtonNotNowClick");
        g.Wait(0.5);
    }
}

TEST(ArcadeRun, ThreeLevelsPlayedByFingerEachStoredAndTheLastOfTheFirstMapOpensTheSecond) {
    ArcadeGame g([](plat::SettingsStore& s) { s.SetString("USER_DATA", ProgressWon(18)); }, "", 3);
    OpenMap(g);
    g.TapButton("OnThisLevelClick(18)");
    for (int level = 18; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        g.Dealt();
        ASSERT_EQ(g.Game()["mode"], "Arcade");
        int deals = 0;
        while (!PlayToWin(g)) {
            ASSERT_LT(++deals, 6) << "no deal the solver wins";
            g.CloseAd();
            g.TapButton("NewGame");  // another deal of the same level
            g.Dealt();
        }
        EXPECT_EQ(g.Game()["currentLevel"], level);
        const int seconds = g.Game()["time"].get<int>();
        const auto [stars, score] = PlayGameController::ArcadeResult(seconds);
        g.CloseAd();
        DeclineRate(g);
        EXPECT_EQ(Stored(g)[level / 20 + 1][level % 20]->Score, 0) << "nothing stored before Next";
        g.TapButton("OnButtonNextClick");
        g.Wait(0.5);
        const auto maps = Stored(g);
        const MapDataRef& won = maps.at(level / 20 + 1).at(level % 20);
        EXPECT_EQ(won->Star, stars);
        EXPECT_EQ(won->Score, score);
        EXPECT_FALSE(won->IsLock);
        const int next = level + 1;
        EXPECT_FALSE(maps.at(next / 20 + 1).at(next % 20)->IsLock) << "the next level opened";
        EXPECT_TRUE(maps.at((next + 1) / 20 + 1).at((next + 1) % 20)->IsLock);
        EXPECT_EQ(g.store().GetInt("LevelMax"), next);
        EXPECT_EQ(SceneManager::instance->CurrentLevel, next);
        EXPECT_EQ(SceneManager::instance->CurrentMapData,
                  SceneManager::instance->AllMapData[next / 20 + 1][next % 20])
            << "the next deal is scored into the next level";
        g.Wait(kCelebrationAndDeal);
    }
    // The map shows the new stars and the newly open level at the next visit.
    g.TapButton("OnButtonBackClick");
    OpenMap(g);
    const auto levels = g.Game()["levels"];
    for (int level = 18; level <= 20; ++level) {
        EXPECT_TRUE(levels[level]["played"].get<bool>()) << level;
        EXPECT_GE(levels[level]["stars"].get<int>(), 1) << level;
    }
    EXPECT_TRUE(levels[21]["open"].get<bool>());
    EXPECT_FALSE(levels[21]["played"].get<bool>());
    EXPECT_FALSE(levels[22]["open"].get<bool>());
    EXPECT_EQ(g.Game()["map"]["currentLevelUnlock"], 21);
}

TEST(ArcadeRun, TheLastLevelOfAllOpensNothingAndAReplayOfItStoresNothing) {
    ArcadeGame g([](plat::SettingsStore& s) { s.SetString("USER_DATA", ProgressWon(239)); });
    OpenMap(g);
    for (int i = 0; i < 11; ++i) {
        g.TapButton("RightArrow");
        g.Wait(2.5);
    }
    g.TapButton("OnThisLevelClick(239)");
    g.Dealt();
    g.Win(100);
    DeclineRate(g);
    g.TapButton("OnButtonNextClick");
    g.Wait(0.5);
    const auto maps = Stored(g);
    EXPECT_EQ(maps.at(12).at(19)->Star, 3);
    EXPECT_EQ(maps.at(12).at(19)->Score, 18000 - 100 * 100);
    int open = 0;
    for (auto& [key, records] : maps)
        for (auto& r : records) open += !r->IsLock;
    EXPECT_EQ(open, 240) << "nothing beyond the last level";
    EXPECT_EQ(SceneManager::instance->CurrentLevel, 240);
    EXPECT_EQ(SceneManager::instance->CurrentMapData, SceneManager::instance->AllMapData[12][19])
        << "past the last level the record stays";
    // Past the last level a win has no map to be saved in: the stored progress stays as it is.
    const std::string after = g.store().GetString("USER_DATA");
    g.Wait(kCelebrationAndDeal);
    g.Dealt();
    g.Win(200);
    DeclineRate(g);
    g.TapButton("OnButtonNextClick");
    g.Wait(0.5);
    EXPECT_EQ(g.store().GetString("USER_DATA"), after);
    EXPECT_EQ(g.store().GetInt("LevelMax"), 240);
}

}  // namespace
