// Solutions replayed in the whole game by finger: the deal the solver is given is the one the game
// deals for the seed, and every step of a won solution (stock taps and drags from card to place)
// is accepted by the game and ends with all 52 cards home.
#include <gtest/gtest.h>

#include "engine/Compute.h"
#include "solver/Deal.h"
#include "solver/Solver.h"
#include "solver/Steps.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;

namespace {

constexpr double kFirstDealSeconds = 8.0;  // start-up, the delay before the deal, the deal itself
constexpr double kSettleSeconds = 0.45;    // a flight and a turn-over, or the stock's 0.4 s pause

bool HasPopup(const nlohmann::json& g, const std::string& name) {
    for (auto& p : g["popups"])
        if (p == name) return true;
    return false;
}

// World units to window pixels, read off two cards of the state dump (of a freshly dealt table, where
// the cards lie in many rows and columns).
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

// Presses the card where it shows (the strip above the next card of its column, or its middle) and
// drags it over `to`; the pressed card follows the finger. A column is aimed at below its first card,
// a foundation above itself, so the drop is inside that place's zone alone.
void Drag(GameFixture& f, const nlohmann::json& g, const PixelMap& map, int from, int index, int value,
          int to) {
    const auto& c = g["cards"][value];
    const float height = std::abs(map.ay) * GameData::CARD_HEIGHT;
    const float x0 = c["px"].get<float>();
    float y0 = c["py"].get<float>();
    if (from < GameData::TOTAL_COLLUM && index + 1 < static_cast<int>(g["collums"][from].size())) {
        const float next = g["cards"][g["collums"][from][index + 1].get<int>()]["py"].get<float>();
        y0 += -height / 2 + (next - y0) / 2;
    }
    const plat::Vec2 place = Compute::m_Instance->PosCollums[to];
    const float aimY = to < GameData::NUMBER_COLLUM ? place.y - GameData::CARD_HEIGHT
                                                    : place.y + GameData::CARD_HEIGHT * 0.5f;
    const float x1 = map.X(place.x), y1 = map.Y(aimY);
    f.t.Down(x0, y0);
    f.Frames(1);
    for (int k = 1; k <= 4; ++k) {
        f.t.Move(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4);
        f.Frames(1);
    }
    f.t.Up(x1, y1);
    f.Frames(1);
}

// Counts the deal in `replayed` when it is won within the budget and so replayed.
void ReplayWins(uint64_t seed, GameData::eModeDraw mode, int& replayed) {
    const bool three = mode == GameData::eModeDraw::ThreeCard;
    SCOPED_TRACE("seed " + std::to_string(seed) + (three ? " draw three" : " draw one"));
    const solver::EngineBoard board = solver::BoardFromDeck(solver::DeckFromSeed(seed), three);
    GameFixture f(seed, mode);
    f.Wait(kFirstDealSeconds);
    auto g = f.Game();
    // The game dealt exactly what the solver was given.
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c)
        ASSERT_EQ(g["collums"][c], nlohmann::json(board.collums[c]));
    ASSERT_EQ(g["cardFlip"], nlohmann::json(std::vector<int>(board.cardFlip.begin(), board.cardFlip.end())));
    ASSERT_EQ(g["stock"], nlohmann::json(board.stock));

    const PixelMap map(g);
    ASSERT_NE(map.ax, 0);
    ASSERT_NE(map.ay, 0);
    solver::Position start;
    solver::FoundationSlots slots;
    ASSERT_TRUE(solver::FromEngine(board, start, slots));
    solver::Limits limits;
    limits.maxSeconds = 0;  // the node budget alone, so the outcome does not depend on the machine
    limits.maxNodes = 2'000'000;
    const solver::Result r = solver::Solve(start, limits);
    if (r.verdict != solver::Verdict::won) return;
    ++replayed;
    const std::vector<solver::Step> steps = solver::ToSteps(start, slots, r.moves);
    for (size_t i = 0; i < steps.size(); ++i) {
        const solver::Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + solver::StepText(s));
        g = f.Game();
        // Turning up the last hidden card offers to finish: decline it and go on by hand.
        if (HasPopup(g, "AutoWinPopUp")) {
            f.Wait(0.3);
            f.TapButton(f.Game(), "HideAutoPopUp");
            f.Wait(kSettleSeconds);
            g = f.Game();
        }
        if (s.kind == solver::Step::Kind::Tap) {
            const size_t before = g["stock"].size();
            f.TapStock(g);
            f.Wait(kSettleSeconds);
            g = f.Game();
            ASSERT_NE(g["stock"].size(), before) << "the stock tap was taken";
            continue;
        }
        const int source = s.from > GameData::TOTAL_COLLUM ? -1 : s.from;
        if (source >= 0)
            ASSERT_EQ(g["collums"][source][s.index].get<int>(), s.value);
        else
            ASSERT_EQ(g["waste"].back().get<int>(), s.value);
        Drag(f, g, map, s.from, s.index, s.value, s.to);
        f.Wait(kSettleSeconds);
        g = f.Game();
        const auto& target = g["collums"][s.to];
        ASSERT_TRUE(std::find(target.begin(), target.end(), s.value) != target.end())
            << "the card landed on place " << s.to;
    }
    g = f.Game();
    int home = 0;
    for (int p = GameData::NUMBER_COLLUM; p < GameData::TOTAL_COLLUM; ++p)
        home += static_cast<int>(g["collums"][p].size());
    EXPECT_EQ(home, GameData::NUMBER_CARD);
    EXPECT_TRUE(HasPopup(g, "PopupController")) << "the game declared the win";
}

TEST(SolutionReplay, WonSolutionsWinTheGameInDrawOne) {
    int replayed = 0;
    for (uint64_t seed : {2u, 6u, 7u, 11u}) ReplayWins(seed, GameData::eModeDraw::OneCard, replayed);
    EXPECT_EQ(replayed, 4) << "these deals are won";
}

TEST(SolutionReplay, WonSolutionsWinTheGameInDrawThree) {
    int replayed = 0;
    for (uint64_t seed : {2u, 3u, 7u, 13u}) ReplayWins(seed, GameData::eModeDraw::ThreeCard, replayed);
    EXPECT_EQ(replayed, 4) << "these deals are won";
}

}  // namespace
