/*
 * Cuts a picture with a uniform centre into two ends and a single column, and puts such pieces
 * together again. SliceColumns grows a run outward from the centre column, trims it so the ends
 * keep their minimum width, and copies out the pieces; the panel, button and ribbon makers draw
 * the full picture first and pass it through there. A run too short to pay off leaves the whole
 * picture in the left piece.
 */
#include "art/Slices.h"

#include <algorithm>
#include <cstring>

#include "art/CardArt.h"
#include "art/PopupArt.h"

namespace art {
namespace {
// A middle narrower than this saves too little to be worth two more pieces on the screen.
constexpr int kLeastMiddle = 8;

bool SameColumn(const plat::Image& img, int a, int b) {
    for (int y = 0; y < img.height; ++y)
        if (img.At(a, y) != img.At(b, y)) return false;
    return true;
}

plat::Image Columns(const plat::Image& img, int x0, int w) {
    if (w <= 0) return plat::Image();
    plat::Image out(w, img.height);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * w,
                    img.pixels.data() + static_cast<size_t>(y) * img.width + x0, static_cast<size_t>(w) * 4);
    return out;
}
}  // namespace

Slices SliceColumns(const plat::Image& whole, int endPx) {
    Slices s;
    s.width = whole.width;
    s.height = whole.height;
    if (whole.Empty()) return s;
    const int c = whole.width / 2;
    int x0 = c, x1 = c + 1;  // [x0, x1): columns equal to column c
    while (x0 > 0 && SameColumn(whole, x0 - 1, c)) --x0;
    while (x1 < whole.width && SameColumn(whole, x1, c)) ++x1;
    // Trims the run for endPx but keeps column c in it. With a width of 100 and a run [20, 80),
    // endPx 30 gives [30, 70); endPx 60 gives [50, 51), which is under kLeastMiddle, so the
    // picture stays whole.
    x0 = std::max(x0, std::min(endPx, c));
    x1 = std::min(x1, std::max(whole.width - endPx, c + 1));
    if (x1 - x0 < kLeastMiddle) {
        s.left = whole;
        return s;
    }
    s.left = Columns(whole, 0, x0);
    s.middle = Columns(whole, c, 1);
    // Empty when the run reaches the right edge, because Columns answers a width of 0 with an
    // empty image.
    s.right = Columns(whole, x1, whole.width - x1);
    return s;
}

Slices PanelSlices(int width, int height, int endPx) {
    return SliceColumns(Panel(width, height), endPx);
}
Slices ButtonBgSlices(int width, int height, plat::Color color, int endPx) {
    return SliceColumns(ButtonBg(width, height, color), endPx);
}
Slices PopupRibbonSlices(int width, int height, plat::Color color, int endPx) {
    return SliceColumns(PopupRibbon(width, height, color), endPx);
}

plat::Image Join(const Slices& s) {
    plat::Image out(s.width, s.height);
    if (s.width <= 0 || s.height <= 0) return out;
    const int lw = s.left.width, rw = s.right.width;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            uint32_t p = 0;
            if (x < lw)
                p = s.left.At(x, y);
            else if (x >= s.width - rw)
                p = s.right.At(x - (s.width - rw), y);
            else if (!s.middle.Empty())
                p = s.middle.At(0, y);
            out.pixels[static_cast<size_t>(y) * s.width + x] = p;
        }
    return out;
}

}  // namespace art
