// A restless player: taps, drags, draws, undos, hints, new deals, popup buttons and bursts of quick
// presses, at random moments: during the deal and the gathering after New game, while cards fly and
// turn, during the auto-win run and the celebration, and with a popup open. Part of its moves are the
// simple player's, so that deals also get won. Every few actions the board is left to settle and is
// checked: every card in exactly one place, and each card view where and how the model says.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine/Compute.h"
#include "engine/Config.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "scenario/GreedyPlayer.h"
#include "support/BoardCheck.h"
#include "support/GameFixture.h"
#include "table/Table.h"

using testing_support::CheckBoard;
using testing_support::CheckCardsWhole;
using testing_support::GameFixture;

namespace {

bool Won(const nlohmann::json& g) {
    size_t home = 0;
    for (int f = 7; f < 11; ++f) home += g["collums"][f].size();
    return home == 52;
}

// Lets the deal, flights, turns, the win pause and the celebration run out; false if the game never
// comes to rest. Read from the game itself, not the dump, as it is asked every frame.
bool Settle(GameFixture& f, bool* celebrated = nullptr) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const Table* table = Table::m_Instance;
        const Compute* model = Compute::m_Instance;
        if (!table || !model) return false;
        if (celebrated && table->isShowAnimation) *celebrated = true;
        size_t home = 0;
        for (int c = 7; c < 11; ++c) home += model->Collums[c].size();
        const PlayGameController* play = PlayGameController::instance;
        const bool popup = play && ((play->AutoWinPopUp && play->AutoWinPopUp->activeSelf()) ||
                                    (play->LosePopUp && play->LosePopUp->activeSelf()) ||
                                    (play->PopupController && play->PopupController->isShown()));
        const bool busy = !table->isDealt || table->ChiaBai || table->isShowAnimation ||
                          plat::Tweener::Get().Animating() || (home == 52 && !popup);
        if (!busy) {
            f.Wait(0.45);  // the stock's tap lock and the last delayed calls
            return true;
        }
        f.Frames(1);
    }
    return false;
}

class RestlessPlayer {
  public:
    RestlessPlayer(GameFixture& f, uint64_t seed, int greedyPercent)
        : f_(f), rng_(static_cast<unsigned>(seed)), greedy_(greedyPercent) {}

    // One action, then a pause of a random number of frames (often none).
    void Act() {
        const auto g = f_.Game();
        const int pick = Roll(100);
        if (!g["popups"].empty() && pick < 40) {
            // The popup listed last lies on top.
            static const std::map<std::string, std::pair<const char*, const char*>> kAnswers = {
                {"AutoWinPopUp", {"RunAutoWin", "HideAutoPopUp"}},
                {"LosePopUp", {"RunLose", "HideLosePopUp"}},
                {"PopupController", {"OnButtonNextClick", "OnButtonNextClick"}},
                {"PopUpRateController", {"OnButtonRateClick", "OnButtonNotNowClick"}},
                {"NoWinNotice", {"NoWinUndo", "DismissNoWin"}}};
            const auto& answer = kAnswers.at(g["popups"].back().get<std::string>());
            Press(g, Roll(2) == 0 ? answer.first : answer.second);
        } else if (pick < 40 + greedy_ * 60 / 100) {
            const auto m = testing_support::ChooseMove(g);
            if (m.kind == testing_support::Move::TapCard)
                f_.TapCard(g, m.card);
            else
                f_.TapStock(g);
        } else {
            RandomAction(g);
        }
        static constexpr int kGaps[] = {0, 0, 0, 1, 1, 2, 3, 4, 6, 9, 14, 24, 40};
        f_.Frames(kGaps[Roll(std::size(kGaps))]);
    }

  private:
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    // A shown button, whether it takes the tap or not.
    void Press(const nlohmann::json& g, const std::string& name) {
        if (g["buttons"].contains(name)) f_.TapButton(g, name);
    }

    void RandomAction(const nlohmann::json& g) {
        if (g["cards"].size() < 52) return;  // the table is not built yet
        const int pick = Roll(100);
        const auto& card = g["cards"][Roll(52)];
        const float cx = card["px"].get<float>(), cy = card["py"].get<float>() - 30;
        if (pick < 30) {
            f_.Tap(cx, cy);
        } else if (pick < 50) {  // a drag to anywhere over a few frames
            const float tx = static_cast<float>(Roll(540)), ty = static_cast<float>(60 + Roll(800));
            const int steps = 1 + Roll(5);
            f_.t.Down(cx, cy);
            f_.Frames(1);
            for (int k = 1; k <= steps; ++k) {
                f_.t.Move(cx + (tx - cx) * k / steps, cy + (ty - cy) * k / steps);
                f_.Frames(1);
            }
            f_.t.Up(tx, ty);
            f_.Frames(1);
        } else if (pick < 70) {
            f_.TapStock(g);
        } else if (pick < 82) {
            Press(g, "Undo");
        } else if (pick < 88) {
            Press(g, "Hint");
        } else if (pick < 92) {
            Press(g, "NewGame");
        } else {  // a burst of presses and releases one frame apart, on cards and the stock
            for (int k = 0, n = 4 + Roll(44); k < n; ++k) {
                const auto& c = g["cards"][Roll(52)];
                const bool stock = Roll(3) == 0;
                const float x = stock ? g["stockPx"][0].get<float>() : c["px"].get<float>();
                const float y = stock ? g["stockPx"][1].get<float>() : c["py"].get<float>() - 30;
                f_.t.Down(x, y);
                f_.Frames(1);
                f_.t.Up(x, y);
                f_.Frames(1);
            }
        }
    }

    GameFixture& f_;
    std::mt19937 rng_;
    int greedy_;
};

// After a settled step: a won deal's cards rest in the celebration's piles, so only the lists count.
void CheckSettled(const nlohmann::json& g, const std::string& where) {
    if (Won(g) || g["isShowAnimation"].get<bool>())
        CheckCardsWhole(g, where);
    else
        CheckBoard(g, where);
}

// The game still reaches a next deal: popups closed, New game, and a whole fresh deal.
void ExpectANextDeal(GameFixture& f, const std::string& where) {
    auto g = f.Game();
    // The rate prompt lies over the result popup: it goes first.
    for (const char* popup : {"PopUpRateController", "PopupController", "AutoWinPopUp", "LosePopUp"}) {
        if (std::find(g["popups"].begin(), g["popups"].end(), popup) == g["popups"].end()) continue;
        const std::map<std::string, std::string> close = {{"PopUpRateController", "OnButtonNotNowClick"},
                                                          {"PopupController", "OnButtonNextClick"},
                                                          {"AutoWinPopUp", "HideAutoPopUp"},
                                                          {"LosePopUp", "HideLosePopUp"}};
        f.TapButton(g, close.at(popup));
        f.Wait(0.5);
        g = f.Game();
    }
    ASSERT_TRUE(g["buttons"]["NewGame"]["interactable"].get<bool>()) << where;
    f.TapButton(g, "NewGame");
    ASSERT_TRUE(Settle(f)) << where;
    g = f.Game();
    EXPECT_EQ(g["stock"].size(), 24u) << where;
    EXPECT_EQ(g["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6})) << where;
    EXPECT_EQ(g["moveCount"].get<int>(), 0) << where;
    CheckBoard(g, where, true);
}

struct Mood {
    int greedyPercent;
    const char* name;
};

class RandomPlay : public ::testing::TestWithParam<Mood> {};

TEST_P(RandomPlay, ABoardThatStaysWholeWhateverThePlayerDoesAndWhenever) {
    const Mood mood = GetParam();
    int wins = 0, changed = 0;
    for (uint64_t seed : {4u, 8u, 10u, 17u, 23u, 31u, 104u, 200u}) {
        GameFixture f(seed, seed % 2 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard);
        RestlessPlayer player(f, seed, mood.greedyPercent);
        nlohmann::json before;
        for (int step = 0; step < 360; ++step) {
            player.Act();  // the first actions fall into the first deal
            if (step % 6 != 5) continue;
            const std::string where =
                std::string(mood.name) + " seed " + std::to_string(seed) + " step " + std::to_string(step);
            CheckCardsWhole(f.Game(), where + ", unsettled");
            bool celebrated = false;
            ASSERT_TRUE(Settle(f, &celebrated)) << where;
            wins += celebrated;
            const auto g = f.Game();
            CheckSettled(g, where);
            if (::testing::Test::HasFailure()) return;
            const nlohmann::json now = {g["collums"], g["waste"]};
            changed += now != before;
            before = now;
        }
        ExpectANextDeal(f, std::string(mood.name) + " seed " + std::to_string(seed) + ", the next deal");
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(changed, 100) << "the random player really played";
    if (mood.greedyPercent >= 60) {
        EXPECT_GT(wins, 0) << "some deals were won and celebrated, so the end was reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Moods, RandomPlay,
                         ::testing::Values(Mood{20, "wild"}, Mood{70, "purposeful"}, Mood{90, "keen"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 47 presses and releases one frame apart, on cards, the waste and the stock: whatever they start
// while the last ones still fly, the board settles whole, with every view where the model says.
TEST(HastyPlay, FortySevenQuickTapsOneFrameApartLeaveTheBoardWhole) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GameFixture f(seed, seed % 2 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard);
        std::mt19937 rng(static_cast<unsigned>(seed));
        f.Wait(4.5);
        for (int k = 0; k < 47; ++k) {
            const auto g = f.Game();
            const int pick = static_cast<int>(rng() % 4);
            float x = g["stockPx"][0].get<float>(), y = g["stockPx"][1].get<float>();
            if (pick == 1 && !g["waste"].empty()) {
                const auto& top = g["cards"][g["waste"].back().get<int>()];
                x = top["px"].get<float>();
                y = top["py"].get<float>();
            } else if (pick >= 2) {  // the top card of a random column, where a finger finds it
                const auto& col = g["collums"][rng() % 7];
                if (!col.empty()) {
                    const auto& top = g["cards"][col.back().get<int>()];
                    x = top["px"].get<float>();
                    y = top["py"].get<float>();
                }
            }
            f.t.Down(x, y);
            f.Frames(1);
            f.t.Up(x, y);
            f.Frames(1);
        }
        ASSERT_TRUE(Settle(f)) << "seed " << seed;
        const auto g = f.Game();
        CheckBoard(g, "seed " + std::to_string(seed), g["popups"].empty());
        EXPECT_GT(g["moveCount"].get<int>(), 0) << "seed " << seed;
        if (::testing::Test::HasFailure()) return;
    }
}

// Found by the hasty player: a draw undone while its cards were still flying in.
TEST(HastyPlay, ADrawUndoneInFlightLeavesTheStockWholeAndFaceDown) {
    for (auto mode : {GameData::eModeDraw::OneCard, GameData::eModeDraw::ThreeCard}) {
        GameFixture f(10, mode);
        f.Wait(4.3);
        auto g = f.Game();
        const auto stockBefore = g["stock"];
        f.TapStock(g);
        f.TapButton(f.Game(), "Undo");
        f.TapStock(f.Game());  // the stock is still locked: the press lands on a card flying home
        f.Wait(0.6);
        g = f.Game();
        EXPECT_EQ(g["stock"], stockBefore) << int(mode);
        EXPECT_TRUE(g["waste"].empty()) << int(mode);
        for (auto& v : g["stock"]) EXPECT_FALSE(g["cards"][v.get<int>()]["faceUp"].get<bool>()) << v;
        CheckBoard(g, "after the undone draw");
        f.TapStock(g);  // the same cards come again, face up
        f.Wait(0.6);
        g = f.Game();
        nlohmann::json drawn = nlohmann::json::array();  // the stock's top cards, in the order drawn
        const size_t k = mode == GameData::eModeDraw::OneCard ? 1 : 3;
        for (size_t i = 0; i < k; ++i) drawn.push_back(stockBefore[stockBefore.size() - 1 - i]);
        EXPECT_EQ(g["waste"], drawn);
        CheckBoard(g, "after drawing again");
    }
}

TEST(HastyPlay, InputBlockedMidDragStillEndsTheDrag) {
    GameFixture f(5);
    f.Wait(5.0);  // the last turn-over of the deal has ended
    ASSERT_FALSE(Compute::m_Instance->isDrag);
    auto g = f.Game();
    const int top = g["collums"][6].back().get<int>();
    const float x = g["cards"][top]["px"].get<float>(), y = g["cards"][top]["py"].get<float>();
    f.t.Down(x, y);
    f.Frames(1);
    f.t.Move(x - 150, y + 200);
    f.Frames(2);
    ASSERT_TRUE(Compute::m_Instance->isDrag);
    Config::IsClickCard = false;  // an overlay opens while the card is held
    f.t.Up(x - 150, y + 200);
    f.Frames(1);
    Config::IsClickCard = true;
    EXPECT_FALSE(Compute::m_Instance->isDrag);
    f.Wait(0.5);
    g = f.Game();
    CheckBoard(g, "after the blocked release");
    // The board still takes a drag: the card follows the finger again.
    const int again = g["collums"][6].back().get<int>();
    const float ax = g["cards"][again]["px"].get<float>(), ay = g["cards"][again]["py"].get<float>();
    f.t.Down(ax, ay);
    f.Frames(1);
    f.t.Move(ax - 100, ay + 100);
    f.Frames(2);
    EXPECT_TRUE(Compute::m_Instance->isDrag);
    EXPECT_NEAR(f.Game()["cards"][again]["px"].get<float>(), ax - 100, 1.0);
    f.t.Up(ax - 100, ay + 100);
    f.Frames(1);
    EXPECT_FALSE(Compute::m_Instance->isDrag);
}

}  // namespace
