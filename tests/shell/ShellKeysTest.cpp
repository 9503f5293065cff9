// The keyboard on the table: C declares a loss only with --dev-keys (as Space a win), so a stray key
// never falsifies a player's records; and the screens made from templates.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "play/PlayGameController.h"
#include "shell/SceneManager.h"
#include "shell/ScreensFixture.h"

namespace {

using testing_support::ScreensGame;

// A queued key or a direct call to the scene manager sets the game going here, and the tests look
// at what it leaves behind: popups, stored counts and the current screen or dialog node. Both
// tests start from the home screen in draw-one mode, which is why a loss is counted under "D1_".
// The template test replaces a builder on the running scene manager, so it needs no real screen.
TEST(ShellKeys, TheCKeyCountsALossOnlyWithDevKeys) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "with --dev-keys" : "without");
        ScreensGame g;
        g.Press("OnButtonClassisClick");
        g.Wait(4.5);
        PlayGameController::devKeys = dev;
        plat::Input::Get().QueueKey("c");
        g.Wait(0.5);
        // The flag is static and outlives the game, so it is cleared before the checks and cannot
        // reach a later test.
        PlayGameController::devKeys = false;
        const nlohmann::json game = g.Game();
        bool lost = false;
        for (auto& p : game["popups"]) lost |= p == "LosePopUp";
        EXPECT_EQ(lost, dev);
        EXPECT_EQ(g.t.rt->store().GetInt("D1_Games Lost"), dev ? 1 : 0);
        EXPECT_EQ(game["screen"], "PlayGame");
    }
}

TEST(ShellKeys, AScreenFromATemplateTakesThePlaceOfTheOneBefore) {
    ScreensGame g;
    SceneManager* sm = SceneManager::instance;
    int made = 0;
    sm->screenTemplates["PlayGame"].build = [&g, &made](plat::Node* parent) {
        ++made;
        return g.t.scene().CreateUiNode("FromTemplate", parent);
    };
    sm->InitGameScene(SceneManager::ObjectManager::PlayGame, SceneManager::TypeInit::Delays);
    ASSERT_NE(sm->preScene, nullptr);
    plat::Node* first = sm->preScene;
    // The screen gets this fixed size although the window is 540 x 960.
    EXPECT_EQ(first->rect().size.x, 800);
    EXPECT_EQ(first->rect().size.y, 1280);
    sm->InitGameScene(SceneManager::ObjectManager::PlayGame, SceneManager::TypeInit::Immediately);
    EXPECT_EQ(made, 2);
    EXPECT_NE(sm->preScene, first);
    EXPECT_FALSE(first->activeSelf()) << "the one before is switched off";
    EXPECT_EQ(sm->preScene->localPosition().x, 0);
    sm->InitGameScene(SceneManager::ObjectManager::Option, SceneManager::TypeInit::Immediately);
    EXPECT_EQ(sm->preScene, nullptr) << "no template of that name";

    sm->screenTemplates["PlayGame"].build = [&g](plat::Node* parent) {
        return g.t.scene().CreateUiNode("Dialog", parent);
    };
    sm->widthSize = 600;
    sm->InitDialog(SceneManager::ObjectManager::PlayGame, SceneManager::TypeInit::Immediately);
    ASSERT_NE(sm->preDialog, nullptr);
    EXPECT_EQ(sm->preDialog->rect().size.x, 600);
    // The height follows the window's proportions: 600 x 960 / 540 is about 1066.7.
    EXPECT_FLOAT_EQ(sm->preDialog->rect().size.y, 600.f * 960 / 540);
}

}  // namespace
