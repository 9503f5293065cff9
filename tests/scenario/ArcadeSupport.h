#pragma once
// Helpers for the arcade scenario tests: progress texts with the first levels won, the way from the
// home screen into the map and the card-back chooser, and reading the level and back items of the dump.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/control/StateDump.h"
#include "play/PlayGameController.h"
#include "shell/ProgressText.h"
#include "shell/SceneManager.h"
#include "shell/ShellFixture.h"
#include "support/GameFixture.h"

namespace testing_support {

// The whole game, headless, left on the home screen when it opens there (the arcade starts from it),
// over a store that a test may fill first and may keep in a folder for a second start.
class ArcadeGame {
  public:
    using Prepare = std::function<void(plat::SettingsStore&)>;
    explicit ArcadeGame(const Prepare& prepare = {}, const std::string& dataDir = "", uint64_t seed = 7)
        : t(540, 960, dataDir) {
        plat::Random::Seed(seed);
        SceneManager::Today = [] { return std::string(kTestDay); };
        if (prepare) prepare(t.rt->store());
        plat::Log::TakeRecent();
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
    }
    ~ArcadeGame() { SceneManager::Today = nullptr; }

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
        ASSERT_TRUE(g["buttons"].contains(handler)) << handler << " is not in view";
        const auto& b = g["buttons"][handler];
        Tap(b["px"].get<float>(), b["py"].get<float>());
    }
    bool HasPopup(const std::string& name) {
        const nlohmann::json game = Game();
        for (auto& p : game["popups"])
            if (p == name) return true;
        return false;
    }
    std::string Text(const std::string& path) {
        for (auto& n : plat::DumpNodes(*t.rt))
            if (n["path"] == path && n.contains("text")) return n["text"];
        return "";
    }
    // Plays on until the dealt table takes input: the buttons and the top card of every column.
    void Dealt() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const nlohmann::json g = Game();
            const auto& b = g["buttons"];
            bool topsTake = g["cards"].size() == 52;
            for (int c = 0; topsTake && c < 7; ++c)
                topsTake = g["cards"][g["collums"][c].back().get<int>()]["touch"].get<bool>();
            if (b.contains("NewGame") && b["NewGame"]["interactable"].get<bool>() &&
                !g["chiaBai"].get<bool>() && topsTake && g["popups"].empty()) {
                Wait(0.2);
                return;
            }
            t.Frames(1);
        }
        const nlohmann::json g = Game();
        ADD_FAILURE() << "no deal came to the table: " << g["screen"] << " " << g["popups"] << " "
                      << g["buttons"];
    }
    // A win that took `seconds` on the clock, as the game declares it; the ad it may bring is closed.
    void Win(int seconds) {
        PlayGameController::instance->SetTime(seconds);
        PlayGameController::instance->ShowWin();
        Wait(0.4);
        CloseAd();
    }
    // Closes the full-screen ad when one shows (its close button comes a moment after it).
    void CloseAd() {
        const std::string close = "/CloseInterstitial";
        for (int i = 0; i < 60 * 10 && (i < 10 || HasPopup("Interstitial")); ++i) {
            for (auto& n : plat::DumpNodes(*t.rt)) {
                const std::string path = n["path"];
                if (path.size() < close.size() ||
                    path.compare(path.size() - close.size(), close.size(), close) || !n.value("touch", false))
                    continue;
                Tap(n["px"].get<float>(), n["py"].get<float>());
                Wait(0.4);
                return;
            }
            t.Frames(1);
        }
    }

    // What was played since the previous call (this drains the log lines too).
    nlohmann::json Sounds() { return plat::DumpState(*t.rt)["sounds"]; }

    TestRuntime t;
};

// Twelve maps of twenty: the first `won` levels won with `star` stars and `score`, the next one open.
inline std::string ProgressWon(int won, int star = 3, int score = 6100) {
    progress_text::Maps maps;
    for (int m = 0; m < 12; ++m)
        for (int j = 0; j < 20; ++j) {
            const int i = m * 20 + j;
            maps[m + 1].push_back(
                std::make_shared<MapData>(j + 1, i <= won ? 1 : 0, i < won ? star : 0, i < won ? score : 0));
        }
    return progress_text::Write(maps);
}

inline bool Settled(ArcadeGame& g, const std::string& screen) {
    return WaitForScreen(g.t, screen);
}

// From wherever the game stands on the home screen, into the map by the Arcade button.
inline void OpenMap(ArcadeGame& g) {
    Settled(g, "Home");
    g.TapButton("OnButtonArcadeClick");
    Settled(g, "Map");
}

inline void OpenCardBacks(ArcadeGame& g) {
    Settled(g, "Home");
    g.TapButton("OnCardPacksClick");
    Settled(g, "CardBacks");
}

// The picture names of the nodes whose path starts with `prefix`, in tree order.
inline std::vector<std::string> Pictures(ArcadeGame& g, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& n : plat::DumpNodes(*g.t.rt))
        if (n["path"].get<std::string>().rfind(prefix, 0) == 0 && n.contains("picture"))
            out.push_back(n["picture"]);
    return out;
}

// The analytics events logged since the previous call.
inline std::vector<std::string> Events() {
    const std::string mark = "Analytics event: ";
    std::vector<std::string> names;
    for (const std::string& line : plat::Log::TakeRecent())
        if (auto at = line.find(mark); at != std::string::npos)
            names.push_back(line.substr(at + mark.size()));
    return names;
}

}  // namespace testing_support
