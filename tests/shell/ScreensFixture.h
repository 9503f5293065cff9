#pragma once
// The whole game on the home screen, with presses of buttons by the handler they call, the key that
// the device's back button produces, and what was heard and logged meanwhile.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"
#include "platform/control/StateDump.h"
#include "support/GameFixture.h"

namespace testing_support {

class ScreensGame : public GameFixture {
  public:
    explicit ScreensGame(uint64_t seed = 5, int w = 540, int h = 960)
        : GameFixture(seed, GameData::eModeDraw::OneCard, w, h, StartAt::Home) {
        Heard();
    }
    std::string Screen() { return Game()["screen"]; }
    bool Has(const std::string& handler) { return Game()["buttons"].contains(handler); }
    // Taps the visible button and lets every clip the press starts play out.
    void Press(const std::string& handler) {
        const nlohmann::json g = Game();
        ASSERT_TRUE(g["buttons"].contains(handler)) << handler << " is not shown on " << g["screen"];
        TapButton(g, handler);
        Settle();
    }
    void Back() {
        plat::Input::Get().QueueKey("escape");
        Frames(1);
        Settle();
    }
    void Settle() {
        Frames(2);
        for (int i = 0; i < 120 && plat::Animator::PlayingCount() > 0; ++i) Frames(1);
        Frames(2);
    }
    // Button clicks heard since the last call.
    int Clicks() {
        int n = 0;
        for (const auto& r : plat::AudioOutput::Get().TakeRecorded())
            if (r.clip == "button") ++n;
        return n;
    }
    void Heard() { Clicks(); }
    bool Logged(const std::string& line) {
        for (const std::string& l : plat::Log::TakeRecent())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testing_support
