// Interstitials in the running game: requests only show a loaded ad, game time and sound stop exactly
// while one covers the screen, and the hint and undo presses pace them.
#include <gtest/gtest.h>

#include "ads/AdsGame.h"
#include "platform/Time.h"
#include "platform/audio/AudioOutput.h"
#include "play/PlayGameController.h"

using testing_support::AdsGame;

namespace {
std::string Interstitial(AdsGame& g) {
    return g.Game()["ads"]["interstitial"];
}
}  // namespace

TEST(Interstitial, GameTimeAndSoundStopExactlyWhileItShows) {
    AdsGame g;
    g.StartClassic();
    g.PressSomeCard();  // starts the clock
    g.Wait(2);
    ASSERT_EQ(Interstitial(g), "ready");
    ASSERT_TRUE(PlayGameController::instance->clockRunning());

    for (int i = 0; i < 5; ++i) g.PressWhenReady("Hint");
    g.Frames(1);
    ASSERT_TRUE(g.HasPopup("Interstitial"));
    nlohmann::json s = g.Game();
    EXPECT_EQ(s["ads"]["interstitial"], "showing");
    EXPECT_EQ(s["ads"]["timeScale"], 0.0);
    EXPECT_EQ(s["ads"]["hintTaps"], 0);
    EXPECT_TRUE(plat::AudioOutput::Get().paused());
    const int clock = s["time"];
    const double gameTime = plat::Time::time();
    // The close button comes only after a short delay.
    g.Wait(1);
    EXPECT_FALSE(g.HasButton("CloseInterstitial"));
    g.Wait(9);
    EXPECT_TRUE(g.HasButton("CloseInterstitial"));
    EXPECT_EQ(g.Game()["time"], clock) << "the game clock ran behind the ad";
    EXPECT_EQ(plat::Time::time(), gameTime);

    g.TapButton("CloseInterstitial");
    g.Frames(1);
    s = g.Game();
    EXPECT_FALSE(g.HasPopup("Interstitial"));
    EXPECT_EQ(s["ads"]["timeScale"], 1.0);
    EXPECT_FALSE(plat::AudioOutput::Get().paused());
    EXPECT_EQ(s["ads"]["interstitial"], "loading") << "the next one loads at once";
    g.Wait(3);
    EXPECT_GE(g.Game()["time"].get<int>(), clock + 2);
    EXPECT_TRUE(g.Logged("Ad event: Interstitial show succeeded"));
    EXPECT_TRUE(g.Logged("Ad event: Interstitial closed"));
}

TEST(Interstitial, ARequestWithNoneLoadedStartsALoadAndTheNextShowsIt) {
    ads::Deployment d = ads::DefaultDeployment();
    d.adsFailLoads = true;
    AdsGame g(d);
    g.Wait(2);
    EXPECT_EQ(Interstitial(g), "none");
    EXPECT_TRUE(g.Logged("Ad event: Interstitial load failed (code 509, No ads to show)"));
    g.Network()->failLoads = false;

    AdManager::Instance->ShowInterestial();
    g.Frames(1);
    EXPECT_EQ(Interstitial(g), "loading");
    EXPECT_FALSE(g.HasPopup("Interstitial"));
    g.Wait(2);
    EXPECT_EQ(Interstitial(g), "ready");
    AdManager::Instance->ShowInterestial();
    g.Frames(1);
    EXPECT_TRUE(g.HasPopup("Interstitial"));
}

// Presses of one button per deal, the deals one after another: how many interstitials the presses
// request and where the counter ends.
TEST(Interstitial, EveryFifthHintOrUndoPressRequestsOne) {
    struct Case {
        const char* button;
        std::vector<int> pressesPerDeal;
        int requests;
        int counterAfter;
    };
    const Case cases[] = {
        {"Undo", {5}, 1, 0},    {"Undo", {4, 1}, 1, 0}, {"Undo", {4}, 0, 4},
        {"Hint", {3, 3}, 1, 1}, {"Hint", {10}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " x" + std::to_string(c.pressesPerDeal.size()));
        ads::Deployment d = ads::DefaultDeployment();
        d.adsFailLoads = true;  // nothing ever shows, so every press reaches the button
        AdsGame g(d);
        g.StartClassic();
        const int before = AdManager::Instance->interstitialRequests;
        for (size_t deal = 0; deal < c.pressesPerDeal.size(); ++deal) {
            if (deal > 0) {
                g.TapButton("NewGame");
                ASSERT_TRUE(g.WaitFor([](const nlohmann::json& s) { return s["chiaBai"] == true; }));
                ASSERT_TRUE(g.WaitFor([](const nlohmann::json& s) { return s["chiaBai"] == false; }));
            }
            for (int i = 0; i < c.pressesPerDeal[deal]; ++i) {
                if (std::string(c.button) == "Undo") {  // a draw to take back, so the button takes the press
                    const nlohmann::json st = g.Game();
                    g.Tap(st["stockPx"][0].get<float>(), st["stockPx"][1].get<float>());
                    g.Wait(0.5);
                }
                g.PressWhenReady(c.button);
            }
        }
        EXPECT_EQ(AdManager::Instance->interstitialRequests - before, c.requests);
        const nlohmann::json ads = g.Game()["ads"];
        EXPECT_EQ(ads[std::string(c.button) == "Undo" ? "undoTaps" : "hintTaps"], c.counterAfter);
    }
}
