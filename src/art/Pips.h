#pragma once
// The four suit pips as vector shapes, and the ink each suit is printed in.
#include "platform/Types.h"
#include "platform/render/Canvas.h"

namespace art {

// Adds the outline of the suit's pip (0 hearts, 1 diamonds, 2 clubs, 3 spades) to the current path, in a
// unit box: height 1, centred on the origin, y down.
void SuitPath(plat::Canvas& c, int suit);

// A pip of height h centred on (cx, cy); flipped ones point down, as on the lower half of a card.
void Pip(plat::Canvas& c, int suit, float cx, float cy, float h, bool flip, plat::Color color);

// Red for hearts and diamonds, black for clubs and spades.
plat::Color SuitColor(int suit);

}  // namespace art
