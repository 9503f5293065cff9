// Where the window opens: the default size where it fits, else the largest 9:16 size that does, and
// always inside the usable area with room for a title bar.
#include <gtest/gtest.h>

#include "platform/backends/sdl/WindowFit.h"

using plat::DisplayArea;
using plat::FitWindow;

TEST(WindowFit, FitsTheDisplayAndKeepsNineBySixteen) {
    struct Case {
        DisplayArea usable;
        int w, h;
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, 405, 720},     // the default would open at y = -96
        {{0, 0, 1920, 1080}, 540, 960},    // room enough: the default
        {{0, 0, 1080, 1920}, 540, 960},    // a portrait display
        {{0, 27, 1366, 741}, 387, 688},    // a panel takes the top 27 pixels
        {{1920, 0, 1366, 768}, 405, 720},  // the second of two displays
    };
    for (const Case& c : cases) {
        const plat::WindowPlace p = FitWindow(c.usable);
        const std::string where = std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h);
        EXPECT_EQ(p.w, c.w) << where;
        EXPECT_EQ(p.h, c.h) << where;
        EXPECT_EQ(p.w * 16, p.h * 9) << where;
        EXPECT_GE(p.x, c.usable.x) << where;
        EXPECT_LE(p.x + p.w, c.usable.x + c.usable.w) << where;
        EXPECT_GE(p.y - plat::kTitleBarAllowance, c.usable.y) << where << ": the title bar is on screen";
        EXPECT_LE(p.y + p.h, c.usable.y + c.usable.h) << where << ": the bottom buttons are on screen";
    }
}

TEST(WindowFit, AnExactSizeWarnsOnlyWhenLargerThanTheDisplayOrLandscape) {
    const DisplayArea laptop{0, 0, 1366, 768};
    EXPECT_EQ(plat::SizeWarning(laptop, 405, 720), "");
    EXPECT_NE(plat::SizeWarning(laptop, 540, 960).find("larger than"), std::string::npos);
    EXPECT_NE(plat::SizeWarning(laptop, 800, 600).find("landscape"), std::string::npos);
    EXPECT_EQ(plat::SizeWarning({0, 0, 1920, 1080}, 540, 960), "");
}
