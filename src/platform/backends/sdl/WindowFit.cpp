/*
 * Plain arithmetic on the display's usable area: one function sizes and centres the window, the
 * other words a warning for an exact size.
 */
#include "platform/backends/sdl/WindowFit.h"

#include <algorithm>

namespace plat {
namespace {
constexpr int kMinUnit = 8;  // 72x128: smaller is no longer playable, and a window cannot vanish
}

WindowPlace FitWindow(DisplayArea usable, int preferredW, int preferredH) {
    const int roomW = usable.w - 2 * kSideAllowance;
    const int roomH = usable.h - kTitleBarAllowance - kSideAllowance;
    WindowPlace p;
    if (preferredW <= roomW && preferredH <= roomH) {
        p.w = preferredW;
        p.h = preferredH;
    } else {
        // Whole multiples of 9x16 keep the ratio exact.
        const int unit = std::max(kMinUnit, std::min(roomW / 9, roomH / 16));
        // On a usable area of 1366x768 the room is 1358x724, so unit is min(150, 45) = 45 and the
        // window 405x720.
        p.w = 9 * unit;
        p.h = 16 * unit;
    }
    // The clamp to 0 matters when the minimum size exceeds the room: a negative offset would move
    // the top left corner out past the area's edge.
    p.x = usable.x + std::max(0, (usable.w - p.w) / 2);
    p.y = usable.y + kTitleBarAllowance + std::max(0, (roomH - p.h) / 2);
    return p;
}

std::string SizeWarning(DisplayArea usable, int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string area = std::to_string(usable.w) + "x" + std::to_string(usable.h);
    if (w > usable.w || h > usable.h)
        return "the window " + size + " is larger than the display's usable area " + area +
               "; part of it will be off screen";
    if (w > h) return "the window " + size + " is landscape; the game is laid out for portrait";
    return {};
}

}  // namespace plat
