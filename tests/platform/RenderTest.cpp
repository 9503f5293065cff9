// Draw order by depth (smaller z in front, ties in creation order) and the UI above the world,
// checked on real rendered pixels of the headless backend.
#include <gtest/gtest.h>

#include "platform/Sprite.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "support/TestRuntime.h"

namespace {

plat::PictureRef Solid(const std::string& name, uint32_t argb) {
    plat::Image img(10, 10);
    for (auto& p : img.pixels) p = argb;
    return plat::MakePicture(name, std::move(img), 1.f, 1.f);
}

uint32_t CentrePixel(testing_support::TestRuntime& t) {
    t.rt->backend().Render(t.scene());
    plat::Image img;
    EXPECT_TRUE(t.rt->backend().ReadPixels(img));
    return img.At(270, 480) & 0xFFFFFF;
}

TEST(Render, SmallerDepthDrawsInFrontAndTiesGoToTheLaterNode) {
    testing_support::TestRuntime t;
    auto* red = t.scene().CreateNode("red");
    red->AddComponent<plat::Sprite>(Solid("red", 0xFFFF0000));
    auto* blue = t.scene().CreateNode("blue");
    blue->AddComponent<plat::Sprite>(Solid("blue", 0xFF0000FF));

    EXPECT_EQ(CentrePixel(t), 0x0000FFu) << "equal depth: the later node is on top";
    red->SetWorldPosition({0, 0, -1});
    EXPECT_EQ(CentrePixel(t), 0xFF0000u);
    blue->SetWorldPosition({0, 0, -2});
    EXPECT_EQ(CentrePixel(t), 0x0000FFu);

    // A child inherits its parent's depth offset.
    auto* green = red->CreateChild("green");
    green->AddComponent<plat::Sprite>(Solid("green", 0xFF00FF00));
    green->SetLocalPosition({0, 0, -5});  // world z -6, in front of blue
    EXPECT_EQ(CentrePixel(t), 0x00FF00u);
    green->SetActive(false);
    EXPECT_EQ(CentrePixel(t), 0x0000FFu);
}

TEST(Render, UiIsDrawnAboveTheWorldAndGroupAlphaHidesIt) {
    testing_support::TestRuntime t;
    auto* card = t.scene().CreateNode("card");
    card->SetWorldPosition({0, 0, -50});
    card->AddComponent<plat::Sprite>(Solid("red", 0xFFFF0000));
    auto* panel = t.scene().CreateUiNode("panel");
    panel->SetSize({200, 200});
    auto* g = panel->AddComponent<plat::UiGroup>();
    panel->AddComponent<plat::UiImage>(Solid("white", 0xFFFFFFFF));
    EXPECT_EQ(CentrePixel(t), 0xFFFFFFu);
    g->SetAlpha(0);
    EXPECT_EQ(CentrePixel(t), 0xFF0000u);
}

}  // namespace
