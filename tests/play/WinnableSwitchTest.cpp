// The "Winnable deals" switch of the settings panel: off at first, it shows the stored choice and keeps
// it across a restart.
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "support/Process.h"

namespace {

// Two runtimes over one directory stand for two runs of the game. Each lives in its own block, so
// the first is destroyed before the second reads what it stored.
TEST(WinnableDealsSwitch, ShowsTheStoredChoiceAndKeepsItAcrossARestart) {
    const std::string dir = testing_support::TempDir("winnable-switch");
    auto openSettings = [](testing_support::TestRuntime& t) {
        app::RegisterScenes(*t.rt, app::GameOptions{});
        t.rt->LoadScene(app::kMainScene);
        t.Frames(1);
        EXPECT_TRUE(testing_support::WaitForScreen(t, "Home"));
        // The press lands at the window position the game state reports for the button, so a
        // changed layout does not break the test. Down and up get a frame each, so that both are
        // seen.
        const auto b = t.rt->gameState()["buttons"]["ButtonSettingClick"];
        t.Down(b["px"].get<float>(), b["py"].get<float>());
        t.Frames(1);
        t.Up(b["px"].get<float>(), b["py"].get<float>());
        t.Frames(1);
        EXPECT_TRUE(testing_support::WaitForScreen(t, "Settings"));
    };
    // Works only with the settings panel open, and looks the switch up again on each tap.
    auto tapSwitch = [](testing_support::TestRuntime& t) {
        const auto b = t.rt->gameState()["buttons"]["WinnableDeals"];
        t.Down(b["px"].get<float>(), b["py"].get<float>());
        t.Frames(1);
        t.Up(b["px"].get<float>(), b["py"].get<float>());
        t.Frames(1);
    };
    {
        testing_support::TestRuntime t(540, 960, dir);
        openSettings(t);
        auto g = t.rt->gameState();
        ASSERT_TRUE(g["buttons"].contains("WinnableDeals"));
        EXPECT_FALSE(g["buttons"]["WinnableDeals"]["on"].get<bool>()) << "off until a player turns it on";
        tapSwitch(t);
        g = t.rt->gameState();
        EXPECT_TRUE(g["buttons"]["WinnableDeals"]["on"].get<bool>());
        // The stored value must change with the tap itself, not only when the game closes.
        EXPECT_EQ(t.rt->store().GetInt("WINNABLE_DEALS"), 1);
    }
    {
        testing_support::TestRuntime t(540, 960, dir);
        openSettings(t);
        EXPECT_TRUE(t.rt->gameState()["buttons"]["WinnableDeals"]["on"].get<bool>()) << "kept";
        // Switching off must write 0 over the stored 1.
        tapSwitch(t);
        EXPECT_FALSE(t.rt->gameState()["buttons"]["WinnableDeals"]["on"].get<bool>());
        EXPECT_EQ(t.rt->store().GetInt("WINNABLE_DEALS"), 0);
    }
}

}  // namespace
