#pragma once
// The whole game, headless and in-process: the real main scene, virtual time, finger taps in window
// pixels and the game object of the state dump.
#include <nlohmann/json.hpp>

#include "app/GameArea.h"
#include "engine/GameData.h"
#include "platform/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "support/TestRuntime.h"

namespace testing_support {

// Where a fixture leaves the game: at the table of a first classic deal (through the home screen's
// Classic button, as a player gets there), on the home screen, or right after the main scene loaded.
enum class StartAt { Classic, Home, MainScene };

// Runs frames until the screen shows and no clip plays any more (at most ten seconds); false if it never
// does.
inline bool WaitForScreen(TestRuntime& t, const std::string& screen) {
    for (int i = 0; i < 600; ++i) {
        if (t.rt->gameState()["screen"] == screen && plat::Animator::PlayingCount() == 0) return true;
        t.Frames(1);
    }
    return false;
}

// From the start of the main scene to the first classic deal, by a tap on the home screen's Classic
// button; the deal then starts as it does for a player.
inline void ThroughHomeToClassic(TestRuntime& t) {
    WaitForScreen(t, "Home");
    const nlohmann::json b = t.rt->gameState()["buttons"]["OnButtonClassisClick"];
    if (b.is_null()) return;
    t.Down(b["px"].get<float>(), b["py"].get<float>());
    t.Frames(1);
    t.Up(b["px"].get<float>(), b["py"].get<float>());
    t.Frames(1);
}

class GameFixture {
  public:
    explicit GameFixture(uint64_t seed, GameData::eModeDraw mode = GameData::eModeDraw::OneCard, int w = 540,
                         int h = 960, StartAt at = StartAt::Classic)
        : t(w, h) {
        plat::Random::Seed(seed);
        GameData::MODEDRAW = mode;
        // The game takes its draw mode from the store when it starts.
        t.rt->store().SetInt("GAME_MODE", mode == GameData::eModeDraw::OneCard ? 1 : 3);
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        if (at == StartAt::Home) testing_support::WaitForScreen(t, "Home");
        if (at == StartAt::Classic) ThroughHomeToClassic(t);
    }
    GameFixture(uint64_t seed, StartAt at) : GameFixture(seed, GameData::eModeDraw::OneCard, 540, 960, at) {}

    bool WaitForScreen(const std::string& screen) { return testing_support::WaitForScreen(t, screen); }
    nlohmann::json Game() { return t.rt->gameState(); }
    void Frames(int n) { t.Frames(n); }
    void Wait(double seconds) { t.Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void Tap(float x, float y) {
        t.Down(x, y);
        t.Frames(1);
        t.Up(x, y);
        t.Frames(1);
    }
    // Taps the visible top strip of a card (cards above it cover the rest).
    void TapCard(const nlohmann::json& game, int value) {
        const auto& c = game["cards"][value];
        const float stripPx = 10.f;
        const float halfHeight = t.scene().screenWidth() / 8.f * 1.4f / 2.f;
        Tap(c["px"].get<float>(), c["py"].get<float>() - halfHeight + stripPx);
    }
    void TapButton(const nlohmann::json& game, const std::string& handler) {
        const auto& b = game["buttons"][handler];
        Tap(b["px"].get<float>(), b["py"].get<float>());
    }
    void TapStock(const nlohmann::json& game) {
        Tap(game["stockPx"][0].get<float>(), game["stockPx"][1].get<float>());
    }

    TestRuntime t;
};

}  // namespace testing_support
