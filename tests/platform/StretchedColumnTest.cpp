// A picture one pixel wide stretched across a node (the bars, a screen's shade) is drawn a row at a time
// as one colour: the very bytes the general stretched path gives for the same picture two pixels wide.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Compositor.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "support/TestRuntime.h"

namespace {

// Rows clear, soft and opaque, in varying colours; premultiplied.
plat::Image Column(int width, int height) {
    plat::Image img(width, height);
    for (int y = 0; y < height; ++y) {
        const uint32_t a = y % 7 == 0 ? 0 : y % 5 == 0 ? 255 : (y * 37) % 256;
        const uint32_t r = a * ((y * 13) % 256) / 255, g = a * ((y * 71) % 256) / 255, b = a / 2;
        for (int x = 0; x < width; ++x) img.pixels[size_t(y) * width + x] = a << 24 | r << 16 | g << 8 | b;
    }
    return img;
}

struct Case {
    const char* name;
    plat::Vec2 size, place;  // the node's, in UI pixels
    float groupAlpha;
    plat::Color tint;
};

plat::Image Composite(const Case& c, int pictureWidth) {
    testing_support::TestRuntime t;
    auto* under = t.scene().CreateUiNode("under");
    under->SetSize({540, 960});
    plat::Image felt(2, 2);
    felt.pixels = {0xFF204060u, 0xFF806040u, 0xFF30A050u, 0xFFC0C0C0u};
    under->AddComponent<plat::UiImage>(plat::MakePicture("felt", std::move(felt), 1, 1));
    auto* bar = t.scene().CreateUiNode("bar");
    bar->SetSize(c.size);
    bar->SetAnchoredPosition(c.place);
    bar->AddComponent<plat::UiGroup>()->SetAlpha(c.groupAlpha);
    bar->AddComponent<plat::UiImage>(plat::MakePicture("bar", Column(pictureWidth, 90), 1, 1))
        ->SetColor(c.tint);
    t.Frames(1);
    plat::Image img(t.scene().screenWidth(), t.scene().screenHeight());
    plat::Compositor comp;
    comp.Render(t.scene(), {img.pixels.data(), img.width, img.height, img.width});
    return img;
}

TEST(StretchedColumn, GivesTheBytesOfTheGeneralStretchedPath) {
    const std::vector<Case> cases = {
        {"as tall as its picture", {540, 90}, {0, 0}, 1, {1, 1, 1, 1}},
        {"taller, at a fractional place", {400.5f, 301.3f}, {12.25f, -40.6f}, 1, {1, 1, 1, 1}},
        {"shorter", {300, 41}, {-20, 100}, 1, {1, 1, 1, 1}},
        {"fading", {540, 200}, {0, 0}, 0.45f, {1, 1, 1, 1}},
        {"tinted and fading", {540, 200}, {0, 0}, 0.8f, {0.2f, 0.9f, 0.5f, 0.7f}},
        {"partly off screen", {700, 180}, {0, 440}, 1, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::Image column = Composite(c, 1), wider = Composite(c, 2);
        const plat::Image bare = Composite({c.name, c.size, c.place, 0, c.tint}, 1);
        int differ = 0, shown = 0;
        for (size_t i = 0; i < column.pixels.size(); ++i) {
            differ += column.pixels[i] != wider.pixels[i];
            shown += column.pixels[i] != bare.pixels[i];
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(shown, 1000) << "the bar must show";
    }
}

}  // namespace
