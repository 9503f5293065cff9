// The slider and the horizontal scroll view under a finger, and a button inside a scroll view handing a
// sideways drag to the scroll view instead of clicking.
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "support/TestRuntime.h"

namespace {

TEST(UiWidgets, SliderFollowsTheFingerAndClampsItsValue) {
    testing_support::TestRuntime t;
    auto* n = t.scene().CreateUiNode("Slider");
    n->SetSize({400, 40});  // spans x 70..470 of the 540-wide window, centred at y 480
    auto* s = n->AddComponent<plat::UiSlider>();
    std::vector<float> seen;
    s->onValueChanged = [&](float v) { seen.push_back(v); };
    t.Down(170, 480);
    t.Frames(1);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    t.Move(600, 480);  // beyond the right end
    t.Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 1.f);
    t.Up(600, 480);
    t.Frames(1);
    EXPECT_EQ(seen.size(), 2u);
    s->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 0.f);
}

TEST(UiWidgets, ScrollViewDragsItsContentAndAButtonInsideGivesUpTheTouch) {
    testing_support::TestRuntime t;
    auto* view = t.scene().CreateUiNode("Map");
    view->SetSize({540, 300});
    auto* scroll = view->AddComponent<plat::UiScrollView>();
    auto* content = t.scene().CreateUiNode("Content", view);
    content->SetSize({1620, 300});  // three pages: 1080 px of travel
    scroll->content = content;
    auto* btnNode = t.scene().CreateUiNode("Level", content);
    btnNode->SetSize({1620, 300});
    auto* btn = btnNode->AddComponent<plat::UiButton>();
    int clicks = 0;
    btn->onClick = [&] { ++clicks; };
    t.Frames(1);

    t.Down(400, 480);
    t.Frames(1);
    t.Move(130, 480);  // 270 px to the left: a quarter of the travel
    t.Frames(1);
    t.Up(130, 480);
    t.Frames(1);
    EXPECT_NEAR(scroll->value(), 0.25f, 1e-3);
    EXPECT_EQ(clicks, 0) << "a sideways drag scrolls instead of clicking";

    t.Down(300, 480);  // a tap still clicks
    t.Frames(1);
    t.Up(302, 481);
    t.Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
