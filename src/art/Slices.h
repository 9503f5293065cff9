#pragma once
// Wide pictures whose middle is the same column over and over (a panel, a button face, a ribbon) kept as
// three pieces: the left end and the right end at their own size and one column, which the compositor
// stretches across the gap between them for the very same pixels. A popup panel drops from 3.3 MB to
// about half a megabyte at 1080x1920.
#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

struct Slices {
    int width = 0, height = 0;  // of the whole picture
    // `middle` is one column, repeated from left.width up to width - right.width. A picture without such
    // a middle is all in `left`, with the other two empty.
    plat::Image left, middle, right;
};

// The run of columns around the centre that all equal the centre column becomes `middle`; the columns on
// either side of it are the ends, each at least `endPx` wide when the run leaves room for that (ends of a
// width chosen by the layout scale with the window, where ends found in the pixels would not quite).
// Put together again the pieces are `whole`, pixel for pixel.
Slices SliceColumns(const plat::Image& whole, int endPx = 0);

// Panel, ButtonBg and PopupRibbon in pieces.
Slices PanelSlices(int width, int height, int endPx);
Slices ButtonBgSlices(int width, int height, plat::Color color, int endPx);
Slices PopupRibbonSlices(int width, int height, plat::Color color, int endPx);

// Ends that reach past the rounded corners (the ribbon's tails) of a picture of w x h, with room for
// the edges' smoothing even on a small window: in the units of the size given (design pixels).
inline float PanelEnd(float w, float h) {
    return 0.07f * (w < h ? w : h) + 26;
}
inline float ButtonBgEnd(float w, float h) {
    return 0.3f * h + 0.04f * w + 6;
}
inline float PopupRibbonEnd(float, float h) {
    return 0.95f * h + 6;
}

// The whole picture put together again from its pieces.
plat::Image Join(const Slices& s);

}  // namespace art
