#pragma once
// The whole game, headless, started over a store that a test fills first (a damaged one, a returning
// player's) and optionally kept in a file, so that a second start reads what the first one wrote.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameArea.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/control/StateDump.h"
#include "platform/store/SettingsStore.h"
#include "play/PlayGameController.h"
#include "shell/SceneManager.h"
#include "support/GameFixture.h"
#include "support/TestRuntime.h"

namespace testing_support {

inline constexpr const char* kTestDay = "12/24/26 00:00:00";

class ShellGame {
  public:
    using Prepare = std::function<void(plat::SettingsStore&)>;
    explicit ShellGame(const Prepare& prepare = {}, const std::string& dataDir = "",
                       const char* day = kTestDay)
        : t(540, 960, dataDir) {
        plat::Random::Seed(7);
        const std::string today = day;
        SceneManager::Today = [today] { return today; };
        if (prepare) prepare(t.rt->store());
        plat::Log::TakeRecent();
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        ThroughHomeToClassic(t);
    }
    ~ShellGame() { SceneManager::Today = nullptr; }

    plat::SettingsStore& store() { return t.rt->store(); }
    nlohmann::json Game() { return t.rt->gameState(); }
    void Wait(double seconds) { t.Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void Tap(float x, float y) {
        t.Down(x, y);
        t.Frames(1);
        t.Up(x, y);
        t.Frames(1);
    }
    void TapButton(const std::string& handler) {
        const auto g = Game();
        const auto& b = g["buttons"][handler];
        Tap(b["px"].get<float>(), b["py"].get<float>());
    }
    bool HasPopup(const std::string& name) {
        const nlohmann::json game = Game();
        for (auto& p : game["popups"])
            if (p == name) return true;
        return false;
    }
    // The text a UI node shows, by its path in the state dump ("" when the node is not shown).
    std::string Text(const std::string& path) {
        for (auto& n : plat::DumpNodes(*t.rt))
            if (n["path"] == path && n.contains("text")) return n["text"];
        return "";
    }
    // Plays on until a deal lies on the table and the play screen takes input, through the home screen's
    // Classic button when the game opens there.
    void Dealt() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const nlohmann::json g = Game();
            const auto& b = g["buttons"];
            if (b.contains("OnButtonClassisClick") && b["OnButtonClassisClick"]["interactable"].get<bool>() &&
                !(PlayGameController::instance && PlayGameController::instance->isPlayGame)) {
                TapButton("OnButtonClassisClick");
                continue;
            }
            if (b.contains("NewGame") && b["NewGame"]["interactable"].get<bool>() &&
                !g["chiaBai"].get<bool>() && g["cards"].size() == 52 && g["popups"].empty()) {
                Wait(0.2);
                return;
            }
            t.Frames(1);
        }
        ADD_FAILURE() << "no deal came to the table";
    }
    // A win that took `seconds` on the clock, as the game declares it.
    void Win(int seconds) {
        PlayGameController::instance->SetTime(seconds);
        PlayGameController::instance->ShowWin();
        Wait(0.4);
    }

    TestRuntime t;
};

}  // namespace testing_support
