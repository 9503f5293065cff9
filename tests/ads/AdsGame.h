#pragma once
// The whole game headless over its own temporary data folder, with the deployment a test chooses, and
// helpers to reach the table through the home screen, wait on the network and collect the analytics
// events of every dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdManager.h"
#include "app/GameArea.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ui/Animator.h"
#include "support/TestRuntime.h"

namespace testing_support {

inline std::string FreshDir(const std::string& tag) {
    static int n = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("solitaire-ads-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class AdsGame {
  public:
    explicit AdsGame(const ads::Deployment& deployment = ads::DefaultDeployment(),
                     const std::string& tag = "game")
        : dir(FreshDir(tag)), t(540, 960, dir) {
        saved_ = ads::CurrentDeployment();
        ads::CurrentDeployment() = deployment;
        plat::Random::Seed(11);
        plat::Log::TakeRecent();
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        // A boot scene may come first: run on until the ad manager has started in the main scene.
        for (int i = 0; i < 600 && !(AdManager::Instance && AdManager::Instance->network()); ++i) t.Frames(1);
        EXPECT_TRUE(AdManager::Instance && AdManager::Instance->network());
    }
    ~AdsGame() {
        t.rt.reset();
        ads::CurrentDeployment() = saved_;
        std::filesystem::remove_all(dir);
    }

    nlohmann::json Game() {
        nlohmann::json g = t.rt->gameState();
        for (auto& e : g["analytics"]) events.push_back(e["name"].get<std::string>());
        return g;
    }
    void Frames(int n) { t.Frames(n); }
    void Wait(double seconds) { t.Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs frames until `done` holds, letting real time pass beside them for a worker thread (at most
    // `realSeconds`). False when it never held.
    bool WaitReal(const std::function<bool()>& done, double realSeconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            t.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool WaitFor(const std::function<bool(const nlohmann::json&)>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done(Game())) return true;
            t.Frames(1);
        }
        return false;
    }
    bool WaitForScreen(const std::string& screen) {
        return WaitFor([&](const nlohmann::json& g) {
            return g.value("screen", "") == screen && plat::Animator::PlayingCount() == 0;
        });
    }
    void Tap(float x, float y) {
        t.Down(x, y);
        t.Frames(1);
        t.Up(x, y);
        t.Frames(1);
    }
    bool HasButton(const std::string& handler) { return Game()["buttons"].contains(handler); }
    void TapButton(const std::string& handler) {
        const nlohmann::json g = Game();
        ASSERT_TRUE(g["buttons"].contains(handler)) << handler;
        const auto& b = g["buttons"][handler];
        Tap(b["px"].get<float>(), b["py"].get<float>());
    }
    // Presses a table button once the table takes input again (a hint's playback holds it for a while).
    void PressWhenReady(const std::string& handler) {
        ASSERT_TRUE(WaitFor([&](const nlohmann::json& g) {
            return g["isClickCard"] == true && g["buttons"].contains(handler) &&
                   g["buttons"][handler]["interactable"] == true;
        }));
        TapButton(handler);
    }
    bool HasPopup(const std::string& name) {
        const nlohmann::json g = Game();
        for (auto& p : g["popups"])
            if (p == name) return true;
        return false;
    }
    // From start-up to a dealt classic table, through the home screen's Classic button.
    void StartClassic() {
        ASSERT_TRUE(WaitForScreen("Home"));
        TapButton("OnButtonClassisClick");
        // The deal waits a moment, then flies the cards out.
        ASSERT_TRUE(WaitFor([](const nlohmann::json& g) { return g["chiaBai"] == true; }));
        ASSERT_TRUE(WaitFor(
            [](const nlohmann::json& g) { return g["chiaBai"] == false && g["isClickCard"] == true; }));
        Wait(0.5);
    }
    // Presses the top card of the first column that has one (a press starts the clock).
    void PressSomeCard() {
        const nlohmann::json g = Game();
        for (int c = 0; c < 7; ++c) {
            const auto& col = g["collums"][c];
            if (col.empty()) continue;
            const auto& card = g["cards"][col.back().get<int>()];
            const float halfHeight = t.scene().screenWidth() / 8.f * 1.4f / 2.f;
            Tap(card["px"].get<float>(), card["py"].get<float>() - halfHeight + 10.f);
            return;
        }
    }
    plat::SimulatedAdNetwork* Network() {
        return AdManager::Instance ? dynamic_cast<plat::SimulatedAdNetwork*>(AdManager::Instance->network())
                                   : nullptr;
    }
    std::vector<std::string> LogLines() {
        for (auto& l : plat::Log::TakeRecent()) log.push_back(l);
        return log;
    }
    bool Logged(const std::string& part) {
        for (auto& l : LogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> FileEvents() {
        plat::Log::Flush();  // the game writes its files beside the main loop
        std::vector<std::string> out;
        std::ifstream in(dir + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
        return out;
    }

    std::string dir;
    TestRuntime t;
    std::vector<std::string> events;  // analytics event names of every dump so far
    std::vector<std::string> log;

  private:
    ads::Deployment saved_;
};

}  // namespace testing_support
