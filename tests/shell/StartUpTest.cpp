// Start-up: the boot scene drawn at once and opening the main scene after 1.5 s, the loading overlay for
// 3 s, every other screen hidden meanwhile, then the home screen; and the back key there ends the program
// with status 0 and the store closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BootScene.h"
#include "app/GameArea.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/control/StateDump.h"
#include "shell/SceneManager.h"
#include "support/GameFixture.h"
#include "support/Process.h"

namespace {

using testing_support::TestRuntime;

// Frames until the screen changes from `from`; the virtual seconds that took.
double SecondsOn(TestRuntime& t, const std::string& from) {
    const double start = plat::Time::realtimeSinceStartup();
    for (int i = 0; i < 60 * 10 && t.rt->gameState()["screen"] == from; ++i) t.Frames(1);
    return plat::Time::realtimeSinceStartup() - start;
}

TEST(StartUp, BootThenTheLoadingOverlayThenHome) {
    TestRuntime t;
    app::RegisterScenes(*t.rt, app::GameOptions{});
    t.rt->LoadScene(app::kBootScene);
    t.Frames(1);
    ASSERT_EQ(t.rt->gameState()["screen"], "Boot");
    // The very first frame shows the boot screen, not a black window.
    t.rt->backend().Render(t.scene());
    plat::Image frame;
    t.rt->backend().ReadPixels(frame);
    const uint32_t centre = frame.pixels[frame.pixels.size() / 2 + frame.width / 2];
    EXPECT_GT((centre >> 8) & 255, 40u) << "the felt green of the boot screen";

    EXPECT_NEAR(SecondsOn(t, "Boot"), 1.5, 2.5 / 60);
    EXPECT_EQ(t.rt->gameState()["screen"], "Loading");
    plat::Log::TakeRecent();
    // Every screen but the overlay is out of view while it shows.
    for (auto& n : plat::DumpNodes(*t.rt))
        if (n.contains("interactable") && n["px"].get<double>() < 540 && n["py"].get<double>() > 0)
            ADD_FAILURE() << n["path"] << " is shown under the overlay";

    const double overlay = SecondsOn(t, "Loading");
    // 3 s of the overlay's tween, then its closing clip.
    EXPECT_GE(overlay, 3.0);
    EXPECT_LE(overlay, 3.0 + 0.35);
    EXPECT_EQ(t.rt->gameState()["screen"], "Home");
    t.Frames(20);  // the home screen's opening fade
    bool mainScreen = false;
    for (const std::string& l : plat::Log::TakeRecent())
        mainScreen |= l.find("Main Screen") != std::string::npos;
    EXPECT_TRUE(mainScreen) << "the home screen is logged as \"Main Screen\"";
    const nlohmann::json game = t.rt->gameState();
    for (const char* b : {"OnButtonArcadeClick", "OnButtonClassisClick", "OnButtonRateUSClick",
                          "OnCardPacksClick", "ButtonSettingClick"})
        EXPECT_TRUE(game["buttons"].contains(b)) << b;
    EXPECT_EQ(game["buttons"].size(), 5u) << game["buttons"].dump();
}

TEST(StartUp, TheBackKeyOnTheHomeScreenEndsTheProgramWithStatusZeroAndTheStoreClosed) {
    const std::string data = testing_support::TempDir("back-home");
    const auto r = testing_support::RunGame({"--headless", "--control", "--data-dir", data},
                                            "wait 5.5\nkey escape\nframes 2\nstate\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 3u) << "the program ended before the last command";
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data + "/settings.db"));
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.db-wal")) << "the store was not closed";
    std::filesystem::remove_all(data);
}

}  // namespace
