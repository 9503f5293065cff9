// The one ad manager: it outlives a scene load with its counters, a second one made later stands
// aside at once, and a rewarded video stops game time and sound from opened to closed.
#include <gtest/gtest.h>

#include "ads/AdsGame.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/audio/AudioOutput.h"

using testing_support::AdsGame;

TEST(AdManager, OneInstanceOutlivesSceneLoadsAndASecondStandsAside) {
    AdsGame g;
    AdManager* first = AdManager::Instance;
    first->counterEveryUndoTap = 3;
    plat::Node* extra = g.t.scene().CreateNode("AnotherAdManager");
    extra->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::Instance, first);
    EXPECT_FALSE(extra->activeSelf());

    g.Wait(2);  // the start-up's own timed steps end first
    g.t.rt->RegisterScene("Empty", [](plat::Runtime&) {});
    g.t.rt->LoadScene("Empty");
    g.Frames(2);
    EXPECT_EQ(AdManager::Instance, first) << "the manager survived the load";
    EXPECT_TRUE(first->node()->activeSelf());
    g.t.rt->LoadScene(app::kMainScene);
    g.Wait(1);
    EXPECT_EQ(AdManager::Instance, first) << "the new scene's manager stood aside";
    EXPECT_EQ(AdManager::Instance->counterEveryUndoTap, 3);
    EXPECT_TRUE(AdManager::Instance->node()->activeSelf());
    EXPECT_EQ(g.Game()["ads"]["undoTaps"], 3);
}

TEST(AdManager, ARewardedVideoStopsGameTimeAndSoundUntilItCloses) {
    AdsGame g;
    ASSERT_TRUE(g.WaitFor([](const nlohmann::json& s) { return s["ads"]["rewarded"] == "ready"; }));
    AdManager::Instance->ShowReward([] {});
    g.Frames(1);
    EXPECT_TRUE(g.HasPopup("RewardedVideo"));
    EXPECT_EQ(plat::Time::timeScale(), 0.f);
    EXPECT_TRUE(plat::AudioOutput::Get().paused());
    const double gameTime = plat::Time::time();
    g.Wait(3);
    EXPECT_FALSE(g.HasButton("CloseRewardedVideo")) << "not before the video has played";
    g.Wait(3);
    EXPECT_EQ(plat::Time::time(), gameTime);
    ASSERT_TRUE(g.HasButton("CloseRewardedVideo"));
    EXPECT_TRUE(g.Logged("Ad event: Rewarded video rewarded (1 Reward)"));
    g.TapButton("CloseRewardedVideo");
    g.Frames(1);
    EXPECT_FALSE(g.HasPopup("RewardedVideo"));
    EXPECT_EQ(plat::Time::timeScale(), 1.f);
    EXPECT_FALSE(plat::AudioOutput::Get().paused());
    g.Wait(1);
    EXPECT_GT(plat::Time::time(), gameTime + 0.9);
}
