#pragma once
// Where a portrait window goes on a display: the preferred size where it fits, else the largest 9:16
// size that does, centred in the usable area (the display less its panels), with room for a title bar.
// No SDL here, so it can be tested on its own.
#include <string>

namespace plat {

struct WindowPlace {
    int x = 0, y = 0;  // top left of the drawable area, in display coordinates
    int w = 0, h = 0;
};

struct DisplayArea {
    int x = 0, y = 0, w = 0, h = 0;
};

inline constexpr int kTitleBarAllowance = 40;  // what a window manager's frame usually adds above
inline constexpr int kSideAllowance = 4;       // and at each other edge

WindowPlace FitWindow(DisplayArea usable, int preferredW = 540, int preferredH = 960);

// One line when an exact size asked for does not suit the display (larger than it, or landscape);
// empty when it does.
std::string SizeWarning(DisplayArea usable, int w, int h);

}  // namespace plat
