#pragma once
// A contact sheet of every table picture on the felt, for looking the art over in one PNG.

#include "platform/render/Image.h"

namespace art {

// Lays out, for the card width the window implies (window width / 8): the 52 faces in 13 columns by suit,
// the nine backs, the empty-stock picture, the slot frame, the hint border around a card and the icons,
// each group with a small caption. The sheet is as large as that needs, never smaller than the window.
plat::Image BuildArtSheet(int windowW, int windowH);

}  // namespace art
