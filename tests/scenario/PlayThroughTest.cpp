// A whole deal played by finger taps alone: the deal, moves, draws, the auto-win offer accepted, the
// win and its result popup, the two-phase celebration and the next deal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "scenario/GreedyPlayer.h"
#include "support/GameFixture.h"
#include "table/Table.h"

using testing_support::GameFixture;
using testing_support::Move;

namespace {

constexpr double kFirstDealSeconds = 2.0 + 2.2;  // the delay before the deal, then the deal itself
constexpr double kSettleSeconds = 0.45;          // a flight plus a turn-over, or the stock's 0.4 s pause

bool HasPopup(const nlohmann::json& g, const std::string& name) {
    for (auto& p : g["popups"])
        if (p == name) return true;
    return false;
}

// Plays greedily until the auto-win offer shows (true) or the player is stuck (false).
bool PlayUntilAutoWinOffer(GameFixture& f, int& moves) {
    int idleStockTaps = 0;
    for (int step = 0; step < 800; ++step) {
        auto g = f.Game();
        if (HasPopup(g, "AutoWinPopUp")) return true;
        if (HasPopup(g, "LosePopUp")) return false;
        const Move m = testing_support::ChooseMove(g);
        if (m.kind == Move::TapStock) {
            const int cycle = static_cast<int>(g["stock"].size() + g["waste"].size()) + 2;
            if (++idleStockTaps > cycle) return false;  // a full pass through the stock without a move
            f.TapStock(g);
        } else {
            idleStockTaps = 0;
            f.TapCard(g, m.card);
        }
        ++moves;
        f.Wait(kSettleSeconds);
    }
    return false;
}

plat::Vec2 CardAt(const nlohmann::json& g, int v) {
    return {g["cards"][v]["x"].get<float>(), g["cards"][v]["y"].get<float>()};
}

TEST(PlayThrough, AWholeDealByTapsFromTheFirstTapToTheCelebrationAndTheNextDeal) {
    bool played = false;
    for (uint64_t seed = 1; seed <= 60 && !played; ++seed) {
        GameFixture f(seed);
        f.Wait(kFirstDealSeconds);
        auto g = f.Game();
        ASSERT_FALSE(g["chiaBai"].get<bool>()) << "the deal has landed";
        ASSERT_TRUE(g["buttons"]["NewGame"]["interactable"].get<bool>());
        int moves = 0;
        if (!PlayUntilAutoWinOffer(f, moves)) continue;
        played = true;
        SCOPED_TRACE("seed " + std::to_string(seed));

        g = f.Game();
        EXPECT_EQ(g["cardFlip"], nlohmann::json({0, 0, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(g["buttons"]["Undo"]["interactable"].get<bool>()) << "the offer disables the buttons";
        const int clock = g["time"].get<int>();
        EXPECT_GT(clock, 0);
        char shown[32];
        std::snprintf(shown, sizeof shown, " %02d:%02d", clock / 60, clock % 60);
        EXPECT_EQ(g["timeText"].get<std::string>(), shown);
        f.Wait(0.3);  // the offer's "Open" clip
        f.TapButton(f.Game(), "RunAutoWin");
        f.Wait(1.0);  // the auto-win flights take at most 0.1 + 0.02 x 52 s
        g = f.Game();
        for (int v = 0; v < 52; ++v) EXPECT_TRUE(g["cards"][v]["faceUp"].get<bool>()) << v;
        // Every suit ends on one foundation: the four x positions of the foundations hold one suit each.
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r < 13; ++r)
                EXPECT_EQ(CardAt(g, r * 4 + s), CardAt(g, s)) << "suit " << s << " rank " << r;
        EXPECT_EQ(g["time"].get<int>(), clock) << "the clock stopped at the offer";

        EXPECT_FALSE(g["isShowAnimation"].get<bool>());
        EXPECT_FALSE(g["isClickCard"].get<bool>()) << "the result popup keeps the table shut";
        ASSERT_TRUE(HasPopup(g, "PopupController"));
        f.TapButton(g, "OnButtonNextClick");  // on to the celebration
        f.Wait(5.2);                          // 52 flights of 0.1 s
        g = f.Game();
        EXPECT_TRUE(g["isShowAnimation"].get<bool>());
        EXPECT_TRUE(g["isClickCard"].get<bool>());
        // 2.5 units from the centre where the side piles fit; closer in on a narrow screen.
        const float r = Table::m_Instance->rectange.Radius;
        EXPECT_LE(r, 2.5f);
        const plat::Vec2 point[4] = {{0, r}, {r, 0}, {0, -r}, {-r, 0}};
        for (int v = 0; v < 52; ++v) {
            const plat::Vec2 p = CardAt(g, v), want = point[3 - v % 4];
            // The second phase may have begun a frame ago; its eased start has barely moved the kings.
            EXPECT_NEAR(p.x, want.x, 0.01) << v;
            EXPECT_NEAR(p.y, want.y, 0.01) << v;
        }
        f.Wait(1.70);  // the second phase: every pile turns one step on, the ace first, the king last
        g = f.Game();
        EXPECT_TRUE(g["isShowAnimation"].get<bool>()) << "the kings are still on their way";
        const plat::Vec2 next[4] = {point[0], point[3], point[2], point[1]};  // suit k goes to D(k)
        for (int v = 0; v < 4; ++v) {  // the aces (1.0 s flights) have arrived
            EXPECT_NEAR(CardAt(g, v).x, next[v].x, 1e-3) << v;
            EXPECT_NEAR(CardAt(g, v).y, next[v].y, 1e-3) << v;
        }
        f.Wait(0.1);  // 1.78 s after the second phase began the next deal is requested
        g = f.Game();
        EXPECT_EQ(g["moveCount"].get<int>(), 0);
        EXPECT_TRUE(g["undo"].empty());
        f.Wait(0.6 + 2.2);
        g = f.Game();
        EXPECT_FALSE(g["chiaBai"].get<bool>());
        EXPECT_EQ(g["cardFlip"], nlohmann::json({0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(g["stock"].size(), 24u);
        EXPECT_EQ(g["timeText"].get<std::string>(), " 00:00");
        EXPECT_TRUE(g["buttons"]["Hint"]["interactable"].get<bool>());
    }
    EXPECT_TRUE(played) << "none of the first 60 deals was won by the simple player";
}

}  // namespace
