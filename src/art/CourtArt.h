#pragma once
// The picture of a jack, queen or king, drawn inside the frame of a face.
#include "platform/render/Canvas.h"

namespace art {

// Draws the double-ended court picture of `rank` (10 jack, 11 queen, 12 king) and `suit` on a card w x h.
void CourtPicture(plat::Canvas& c, int rank, int suit, float w, float h);

}  // namespace art
