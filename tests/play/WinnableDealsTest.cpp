// "Winnable deals" in the whole game: with the switch on, every deal the table lays is one the solver
// proves won (also after the draw mode changes); off, the game deals exactly as it always did.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "play/PlayGameController.h"
#include "shell/SceneManager.h"
#include "solver/Deal.h"
#include "solver/Solver.h"
#include "support/GameFixture.h"

using testing_support::GameFixture;
using testing_support::StartAt;

namespace {

constexpr double kDealSeconds = 3.0;  // the gathering, the pause and the deal animation

// Frames, with real time for the worker between them, until no candidate is being solved.
void AwaitFinder(GameFixture& f) {
    for (int i = 0; i < 4000; ++i) {
        if (!f.Game()["winnableDeals"]["pending"].get<bool>()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        f.Frames(1);
    }
    ADD_FAILURE() << "the candidates were never decided";
}

solver::EngineBoard Dealt(const nlohmann::json& g, bool drawThree) {
    solver::EngineBoard b;
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) b.collums[c] = g["collums"][c].get<std::vector<int>>();
    const auto flips = g["cardFlip"].get<std::vector<int>>();
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) b.cardFlip[c] = flips[c];
    b.stock = g["stock"].get<std::vector<int>>();
    b.waste = g["waste"].get<std::vector<int>>();
    b.drawThree = drawThree;
    return b;
}

solver::Verdict Verdict(const solver::EngineBoard& b) {
    solver::Position p;
    solver::FoundationSlots slots;
    if (!solver::FromEngine(b, p, slots)) return solver::Verdict::unknown;
    solver::Limits l;
    l.maxSeconds = 0;  // nodes alone: the same answer on any machine
    l.maxNodes = 4'000'000;
    return solver::Solve(p, l).verdict;
}

struct ModeCase {
    const char* name;
    bool drawThree;
};

class WinnableDeals : public testing::TestWithParam<ModeCase> {};

TEST_P(WinnableDeals, EveryDealWithTheSwitchOnIsProvedWon) {
    const bool three = GetParam().drawThree;
    // From this seed the game alone deals a lost deal among the first few in either draw mode.
    GameFixture f(3, GameData::eModeDraw::OneCard, 540, 960, StartAt::Home);
    f.t.rt->store().SetInt("WINNABLE_DEALS", 1);
    f.Frames(2);
    // Draw three is chosen after the first candidates were solved for draw one: they are solved again.
    AwaitFinder(f);
    if (three) SceneManager::instance->SettingMode(false);
    AwaitFinder(f);
    testing_support::ThroughHomeToClassic(f.t);
    f.Wait(PlayGameController::kFirstDealDelaySeconds + kDealSeconds);
    for (int deal = 0; deal < 6; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        const auto g = f.Game();
        ASSERT_EQ(g["stock"].size(), 24u);
        EXPECT_EQ(Verdict(Dealt(g, three)), solver::Verdict::won);
        AwaitFinder(f);
        f.TapButton(f.Game(), "NewGame");
        f.Wait(kDealSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WinnableDeals,
                         testing::Values(ModeCase{"DrawOne", false}, ModeCase{"DrawThree", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinnableDealsOff, TheGameDealsAsItAlwaysDid) {
    for (uint64_t seed : {1u, 8u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const solver::EngineBoard expected = solver::BoardFromDeck(solver::DeckFromSeed(seed), false);
        GameFixture f(seed, GameData::eModeDraw::OneCard);
        f.Wait(PlayGameController::kFirstDealDelaySeconds + kDealSeconds);
        const auto g = f.Game();
        EXPECT_FALSE(g["winnableDeals"]["on"].get<bool>());
        for (int c = 0; c < GameData::NUMBER_COLLUM; ++c)
            EXPECT_EQ(g["collums"][c], nlohmann::json(expected.collums[c]));
        EXPECT_EQ(g["stock"], nlohmann::json(expected.stock));
    }
}

}  // namespace
