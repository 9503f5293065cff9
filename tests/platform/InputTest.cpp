// The press / drag / release frame contract, front-most selection and blocking UI groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/TouchArea.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "support/TestRuntime.h"

namespace {

struct Recorder {
    std::vector<std::string> events;
    void Attach(plat::TouchArea* a, const std::string& name) {
        a->onPress = [this, name](plat::Vec2) { events.push_back(name + ":press@" + Frame()); };
        a->onDrag = [this, name](plat::Vec2) { events.push_back(name + ":drag@" + Frame()); };
        a->onRelease = [this, name](plat::Vec2) { events.push_back(name + ":release@" + Frame()); };
    }
    static std::string Frame() { return std::to_string(plat::Time::frameCount()); }
};

// The window is 540x960; world (0,0) is its centre and 100 px make one unit.
class InputTest : public ::testing::Test {
  protected:
    testing_support::TestRuntime t;
    Recorder rec;
    plat::TouchArea* Area(const std::string& name, plat::Vec3 pos) {
        auto* n = t.scene().CreateNode(name);
        n->SetWorldPosition(pos);
        auto* a = n->AddComponent<plat::TouchArea>(plat::Vec2{1.0f, 1.4f});
        rec.Attach(a, name);
        return a;
    }
};

TEST_F(InputTest, PressDragEveryHeldFrameReleaseAlone) {
    Area("card", {0, 0, 0});
    t.Down(270, 480);
    t.Frames(1);  // frame 1: press only
    t.Frames(2);  // frames 2, 3: drag reports although the finger did not move
    t.Move(300, 500);
    t.Frames(1);  // frame 4: drag
    t.Up(300, 500);
    t.Frames(1);  // frame 5: release only
    t.Frames(2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"card:press@1", "card:drag@2", "card:drag@3",
                                                    "card:drag@4", "card:release@5"}));
}

TEST_F(InputTest, DownAndUpInOneFrameStillGiveTheReleaseAFrameOfItsOwn) {
    Area("card", {0, 0, 0});
    t.Down(270, 480);
    t.Up(270, 480);
    t.Frames(3);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"card:press@1", "card:release@2"}));
}

TEST_F(InputTest, FrontMostEnabledAreaTakesTheTouchAndTheTouchIsFollowedToItsEnd) {
    auto* back = Area("back", {0, 0, 0});
    auto* front = Area("front", {0.3f, 0, -1});
    (void)back;
    t.Down(280, 480);
    t.Frames(1);
    front->SetEnabled(false);  // switched off mid-touch: the release still arrives
    t.Up(280, 480);
    t.Frames(1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:press@1", "front:release@2"}));

    rec.events.clear();
    t.Down(280, 480);  // the front one is off now: the one behind takes it
    t.Frames(1);
    t.Up(280, 480);
    t.Frames(1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"back:press@3", "back:release@4"}));

    rec.events.clear();
    t.Down(10, 10);  // nothing there
    t.Frames(1);
    t.Up(10, 10);
    t.Frames(1);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(InputTest, EqualDepthLaterNodeIsInFront) {
    Area("first", {0, 0, 0});
    Area("second", {0, 0, 0});
    t.Down(270, 480);
    t.Frames(1);
    t.Up(270, 480);
    t.Frames(1);
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events[0], "second:press@1");
}

TEST_F(InputTest, VisibleUiGroupWithTouchesBlocksTheTableAndOneWithTouchesOffDoesNot) {
    Area("card", {0, 0, 0});
    auto* panel = t.scene().CreateUiNode("Popup");
    panel->SetSize({540, 960});
    auto* group = panel->AddComponent<plat::UiGroup>();
    panel->AddComponent<plat::UiImage>();
    auto* btnNode = t.scene().CreateUiNode("Button", panel);
    btnNode->SetSize({100, 60});
    btnNode->SetAnchoredPosition({0, -200});  // centre at (270, 680) in window pixels
    auto* btn = btnNode->AddComponent<plat::UiButton>();
    int clicks = 0;
    btn->onClick = [&] { ++clicks; };

    t.Down(270, 480);
    t.Frames(1);
    t.Up(270, 480);
    t.Frames(1);
    EXPECT_TRUE(rec.events.empty()) << "the popup's panel covers the card";

    t.Down(270, 680);
    t.Frames(1);
    t.Up(272, 682);
    t.Frames(1);
    EXPECT_EQ(clicks, 1);

    btn->SetInteractable(false);
    t.Down(270, 680);
    t.Frames(1);
    t.Up(270, 680);
    t.Frames(1);
    EXPECT_EQ(clicks, 1) << "a button that is not interactable does not click";

    t.Down(270, 680);  // a press that leaves the button before the release is no click
    t.Frames(1);
    btn->SetInteractable(true);
    t.Up(20, 20);
    t.Frames(1);
    EXPECT_EQ(clicks, 1);

    // A screen that gives up its touches while a finger is on one of its buttons (it started to leave)
    // takes no click from that finger.
    t.Down(270, 680);
    t.Frames(1);
    group->SetBlocksTouches(false);
    t.Up(270, 680);
    t.Frames(1);
    EXPECT_EQ(clicks, 1) << "a press begun before the screen gave up its touches";

    t.Down(270, 480);
    t.Frames(1);
    t.Up(270, 480);
    t.Frames(1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"card:press@11", "card:release@12"}));
}

TEST_F(InputTest, APictureInsideAButtonHandsItsTouchToTheButton) {
    auto* btnNode = t.scene().CreateUiNode("Button");
    btnNode->SetSize({100, 100});
    auto* btn = btnNode->AddComponent<plat::UiButton>();
    int clicks = 0;
    btn->onClick = [&] { ++clicks; };
    auto* icon = t.scene().CreateUiNode("Icon", btnNode);
    icon->SetSize({40, 40});
    icon->AddComponent<plat::UiImage>();
    t.Down(270, 480);  // on the icon
    t.Frames(1);
    t.Up(270, 480);
    t.Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
