// A restless player: random taps, drags, draws, hints, undos and new deals, with the board checked after
// every settled action. Every card is in exactly one place, and each card view shows what the model says:
// its place, its index, face up or down.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/Compute.h"
#include "engine/Config.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

namespace {

void CheckBoard(const nlohmann::json& g, const std::string& where) {
    std::multiset<int> seen;
    for (auto& col : g["collums"])
        for (auto& v : col) seen.insert(v.get<int>());
    for (auto& v : g["stock"]) seen.insert(v.get<int>());
    for (auto& v : g["waste"]) seen.insert(v.get<int>());
    ASSERT_EQ(seen.size(), 52u) << where;
    for (int v = 0; v < 52; ++v) ASSERT_EQ(seen.count(v), 1u) << "card " << v << " " << where;

    for (int c = 0; c < 11; ++c) {
        const auto& col = g["collums"][c];
        const int down = c < 7 ? g["cardFlip"][c].get<int>() : 0;
        ASSERT_LE(down, std::max<int>(0, static_cast<int>(col.size()) - (col.empty() ? 0 : 1))) << where;
        for (size_t i = 0; i < col.size(); ++i) {
            const auto& card = g["cards"][col[i].get<int>()];
            EXPECT_EQ(card["collum"], c) << "card " << col[i] << " " << where;
            EXPECT_EQ(card["index"], static_cast<int>(i)) << "card " << col[i] << " " << where;
            EXPECT_EQ(card["faceUp"].get<bool>(), static_cast<int>(i) >= down)
                << "card " << col[i] << " " << where;
        }
    }
    for (auto& v : g["stock"]) EXPECT_FALSE(g["cards"][v.get<int>()]["faceUp"].get<bool>()) << where;
    for (auto& v : g["waste"]) EXPECT_TRUE(g["cards"][v.get<int>()]["faceUp"].get<bool>()) << where;
}

// `pause` is the time between actions: a calm player lets everything land, a hasty one acts while cards
// are still in flight; either way the board is checked once things have settled.
class RandomPlay : public ::testing::TestWithParam<double> {};

TEST_P(RandomPlay, ABoardThatStaysWholeWhateverThePlayerDoes) {
    const double pause = GetParam();
    for (uint64_t seed : {4u, 8u, 10u, 17u, 23u, 31u, 104u, 200u}) {
        GameFixture f(seed, seed == 4 ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard);
        std::mt19937 rng(static_cast<unsigned>(seed));
        f.Wait(4.3);
        int changed = 0;  // checks that found the board changed since the previous one
        nlohmann::json before;
        for (int step = 0; step < 400; ++step) {
            auto g = f.Game();
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            for (auto& p : g["popups"]) {  // leave popups the way a player would, without finishing
                const std::string close = p == "AutoWinPopUp" ? "HideAutoPopUp" : "HideLosePopUp";
                f.TapButton(g, close);
                f.Wait(0.4);
                g = f.Game();
            }
            const int pick = static_cast<int>(rng() % 100);
            auto card = g["cards"][rng() % 52];
            const float cx = card["px"].get<float>(), cy = card["py"].get<float>() - 30;
            if (pick < 35) {
                f.Tap(cx, cy);
            } else if (pick < 65) {  // drag it somewhere, over a few frames
                const float tx = static_cast<float>(rng() % 540), ty = static_cast<float>(60 + rng() % 800);
                f.t.Down(cx, cy);
                f.Frames(1);
                for (int k = 1; k <= 4; ++k) {
                    f.t.Move(cx + (tx - cx) * k / 4, cy + (ty - cy) * k / 4);
                    f.Frames(1);
                }
                f.t.Up(tx, ty);
                f.Frames(1);
            } else if (pick < 85) {
                f.TapStock(g);
            } else if (pick < 92 && !g["isAuto"].get<bool>()) {
                f.TapButton(g, "Undo");
            } else if (pick < 97) {
                f.TapButton(g, "Hint");
                f.Wait(0.8 * std::max<size_t>(1, g["hints"].size()));
            } else {
                f.TapButton(g, "NewGame");
                f.Wait(3.0);
            }
            f.Wait(pause);
            if (step % 5 != 4) continue;
            f.Wait(0.6);  // flights, turn-overs and the waste fan settle
            g = f.Game();
            if (g["chiaBai"].get<bool>()) continue;
            CheckBoard(g, where);
            if (::testing::Test::HasFailure()) return;
            const nlohmann::json now = {g["collums"], g["waste"]};
            changed += now != before;
            before = now;
        }
        EXPECT_GT(changed, 20) << "the random player really played, seed " << seed;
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

INSTANTIATE_TEST_SUITE_P(Calm, RandomPlay, ::testing::Values(0.5));
INSTANTIATE_TEST_SUITE_P(Hasty, RandomPlay, ::testing::Values(0.03, 0.1));

}  // namespace
