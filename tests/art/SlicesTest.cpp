// Pictures kept as two ends and one stretched column are the very pixels of the whole picture, and their
// ends are the widths the layout asks for, so that they scale with the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/UiKit.h"
#include "art/CardArt.h"
#include "art/PopupArt.h"
#include "art/Slices.h"

namespace {

struct Case {
    std::string name;
    std::function<plat::Image(int, int)> whole;
    std::function<art::Slices(int, int, int)> slices;
    std::function<float(float, float)> end;      // design pixels
    std::vector<std::pair<float, float>> sizes;  // design sizes the screens ask for
};

TEST(Slices, PiecesPutTogetherAreTheWholePicture) {
    const plat::Color green{0.07f, 0.38f, 0.21f, 1}, slate{0.10f, 0.22f, 0.15f, 0.92f};
    const plat::Color ribbon{0.62f, 0.12f, 0.14f, 1};
    const std::vector<std::pair<float, float>> buttons = {{380, 80}, {150, 104}, {190, 72}, {280, 72},
                                                          {236, 80}, {150, 72},  {170, 76}};
    const Case cases[] = {
        {"panel",
         art::Panel,
         art::PanelSlices,
         art::PanelEnd,
         {{470, 450}, {470, 340}, {488, 290}, {480, 300}, {516, 168}}},
        {"button", [&](int w, int h) { return art::ButtonBg(w, h, green); },
         [&](int w, int h, int e) { return art::ButtonBgSlices(w, h, green, e); }, art::ButtonBgEnd, buttons},
        {"translucent button", [&](int w, int h) { return art::ButtonBg(w, h, slate); },
         [&](int w, int h, int e) { return art::ButtonBgSlices(w, h, slate, e); }, art::ButtonBgEnd, buttons},
        {"ribbon",
         [&](int w, int h) { return art::PopupRibbon(w, h, ribbon); },
         [&](int w, int h, int e) { return art::PopupRibbonSlices(w, h, ribbon, e); },
         art::PopupRibbonEnd,
         {{400, 80}}},
    };
    // Design pixels of 405, 540, 720 and 1080 pixel wide windows, and a small one.
    for (const float u : {0.75f, 1.f, 4 / 3.f, 2.f, 0.5f}) {
        for (const Case& c : cases) {
            for (const auto& [dw, dh] : c.sizes) {
                const int w = int(dw * u), h = int(dh * u), end = app::SliceEndPx(c.end(dw, dh), u);
                const std::string what = c.name + " " + std::to_string(w) + "x" + std::to_string(h);
                const plat::Image whole = c.whole(w, h);
                const art::Slices s = c.slices(w, h, end);
                ASSERT_EQ(s.width, w) << what;
                ASSERT_EQ(s.height, h) << what;
                const plat::Image joined = art::Join(s);
                ASSERT_EQ(joined.pixels.size(), whole.pixels.size()) << what;
                int differ = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) differ += joined.At(x, y) != whole.At(x, y);
                EXPECT_EQ(differ, 0) << what;
                // The corners end within the ends asked for, and only the ends are kept.
                EXPECT_EQ(s.left.width, end) << what;
                EXPECT_EQ(s.right.width, end) << what;
                EXPECT_EQ(s.middle.width, 1) << what;
                EXPECT_LT(s.left.width + s.right.width, w * 0.8) << what;
            }
        }
    }
}

// A picture whose columns all differ stays whole; one of a single colour is all middle.
TEST(Slices, PicturesWithoutARepeatingMiddleStayWhole) {
    plat::Image ramp(64, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) ramp.pixels[y * 64 + x] = 0xFF000000u | static_cast<uint32_t>(x * 4);
    const art::Slices s = art::SliceColumns(ramp);
    EXPECT_EQ(s.left.width, 64);
    EXPECT_TRUE(s.middle.Empty());
    EXPECT_TRUE(s.right.Empty());
    EXPECT_EQ(art::Join(s).pixels, ramp.pixels);

    plat::Image flat(64, 4);
    std::fill(flat.pixels.begin(), flat.pixels.end(), 0xFF204060u);
    const art::Slices f = art::SliceColumns(flat);
    EXPECT_EQ(f.left.width + f.right.width, 0);
    EXPECT_EQ(f.middle.width, 1);
    EXPECT_EQ(art::Join(f).pixels, flat.pixels);
    // Ends asked for are kept even where the middle would reach further.
    const art::Slices g = art::SliceColumns(flat, 10);
    EXPECT_EQ(g.left.width, 10);
    EXPECT_EQ(g.right.width, 10);
    EXPECT_EQ(art::Join(g).pixels, flat.pixels);
}

}  // namespace
