#pragma once
// Pictures of the result popup and the rate prompt: stars, earned or still to earn, and the ribbon that
// carries the popup's title.
#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

// A five-pointed star filling a square of sizePx: gold when earned, a pale sunken outline when not.
plat::Image PopupStar(int sizePx, bool earned);
// A ribbon banner of width x height with folded ends, in `color`.
plat::Image PopupRibbon(int width, int height, plat::Color color);

}  // namespace art
